#pragma once
// Reading a workbook's first worksheet: minizip inflates its parts, the
// core's bounded scanner reads their XML; for the program and velorin-sim
// alike.

#include "recording/earlier_recording.h"

namespace velorin {

class XlsxReader final : public WorkbookReader {
public:
    SheetOrProblem first_sheet(const std::filesystem::path& file, int language) const override;
};

}  // namespace velorin
