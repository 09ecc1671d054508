#pragma once
// The parts of a workbook that hold an exported test, read from their XML
// with the bounded scanner: which sheet comes first, where it is, its
// shared strings and its cells. Each gives the reason it stopped, in the
// language asked for; an empty reason means that the source itself failed
// (the zip reader that feeds it knows why).

#include <optional>
#include <string>
#include <vector>

#include "recording/earlier_recording.h"
#include "recording/xml_scanner.h"

namespace velorin {

using PartProblem = std::optional<std::string>;

// The relation id of the first <sheet> of xl/workbook.xml.
PartProblem read_first_sheet_id(const XmlScanner::Source& source, int language, std::string& id);

// The target of the relation `id` in xl/_rels/workbook.xml.rels, as a path
// inside the zip.
PartProblem read_sheet_path(const XmlScanner::Source& source, const std::string& id, int language, std::string& path);

// The texts of xl/sharedStrings.xml, phonetic runs left out.
PartProblem read_shared_strings(const XmlScanner::Source& source, int language, std::vector<std::string>& strings);

// The cells of the worksheet `part` with text, shared strings put in.
PartProblem read_sheet_cells(const XmlScanner::Source& source, const std::string& part,
                             const std::vector<std::string>& strings, int language, SheetRows& rows);

}  // namespace velorin
