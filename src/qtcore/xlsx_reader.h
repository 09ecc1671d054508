#pragma once
// Reading a workbook's first worksheet with a real zip and XML reader, for
// the program and velorin-sim alike (Qt Core only, no GUI).

#include "recording/earlier_recording.h"

namespace velorin {

class XlsxReader final : public WorkbookReader {
public:
    SheetOrProblem first_sheet(const std::filesystem::path& file, int language) const override;
};

}  // namespace velorin
