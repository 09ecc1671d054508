#include "support/read_workbook.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "support/run_process.h"

namespace velorin::testing {

namespace fs = std::filesystem;

std::map<std::string, std::string> read_workbook(const fs::path& workbook, const fs::path& scratch) {
    const fs::path script = scratch / "read.py", out = scratch / "cells.txt";
    // openpyxl goes by the name: the workbook is read under an .xlsx copy.
    const fs::path copy = scratch / "copy.xlsx";
    fs::remove(copy);  // MinGW's copy_file cannot overwrite a file
    fs::copy_file(workbook, copy);
    fs::remove(out);
    // The cells appear under their name only once all are written: Wine,
    // which runs the Windows build's tests, cannot wait for a program of the
    // build machine, so the reader waits for the file instead.
    std::ofstream(script) << R"(import os, sys, openpyxl
book = openpyxl.load_workbook(sys.argv[1])
with open(sys.argv[2] + ".part", "w", encoding="utf-8") as out:
    out.write("sheets %d\n" % len(book.worksheets))
    for row in book.worksheets[0].iter_rows():
        for c in row:
            if c.value is None:
                out.write("%s blank|%s\n" % (c.coordinate, c.number_format))
            else:
                out.write("%s %s %r\n" % (c.coordinate, c.data_type, c.value))
os.replace(sys.argv[2] + ".part", sys.argv[2])
)";
    const int status = run_process({"/usr/bin/python3", build_machine_path(script), build_machine_path(copy),
                                    build_machine_path(out)},
                                   (scratch / "python.txt").string());
    for (int waited_ms = 0; !fs::exists(out) && waited_ms < 20000; waited_ms += 10) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::ifstream errors(scratch / "python.txt");
    std::stringstream e;
    e << errors.rdbuf();
    EXPECT_EQ(status, 0) << "reading the workbook back needs /usr/bin/python3 with python3-openpyxl: " << e.str();
    std::map<std::string, std::string> cells;
    std::ifstream in(out);
    for (std::string line; std::getline(in, line);) {
        const size_t space = line.find(' ');
        cells[line.substr(0, space)] = line.substr(space + 1);
    }
    return cells;
}

}  // namespace velorin::testing
