#pragma once
// The C library's locale for the whole process, set once at start by every
// program (velorin, velorin-sim and the test programs) in the same way.

namespace velorin {

// The user's locale for everything the C library does, except numbers:
// LC_NUMERIC stays "C", so that no file, trace or workbook written through
// the C library (printf, strtod, the workbook library) depends on the
// regional decimal separator. The regional separator is applied by the
// program's own number formats only.
void use_environment_locale();

}  // namespace velorin
