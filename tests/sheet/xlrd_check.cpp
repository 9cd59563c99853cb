// Runs the xlrd dump script with Debian's own interpreter and parses its key=value lines.
#include "xlrd_check.h"

#include "platform/scripted_messages.h"
#include "sheet/sheet_book.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <memory>
#include <regex>

// Returns "<missing key>" for an absent key, so tests compare it as a plain string; CheckWithXlrd
// expects exactly "<missing stray>".
std::string XlrdDump::operator[](const std::string& key) const
{
    auto it = values.find(key);
    return it == values.end() ? std::string("<missing " + key + ">") : it->second;
}

// Looks up the cell's xf index and makes it a key prefix: "cellxf.1.3.2=17" gives "xf.17.", to
// which callers append a field such as "format".
std::string XlrdDump::XfOf(int sheet, int row, int col) const
{
    return "xf." + (*this)["cellxf." + std::to_string(sheet) + "." + std::to_string(row) + "." + std::to_string(col)] + ".";
}

std::string XlrdDump::FontOf(int sheet, int row, int col) const
{
    return "font." + (*this)[XfOf(sheet, row, col) + "font"] + ".";
}

XlrdDump RunXlrd(const std::string& path, bool everyRow)
{
    // 2>&1 sends the interpreter's error output into the same pipe, so its messages end up under
    // "stray".
    std::string command = "/usr/bin/python3 " ORV_SHEET_TEST_DIR "/xlrd_dump.py '" + path + "'" +
                          (everyRow ? " --every-row" : "") + " 2>&1";
    XlrdDump dump;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) return dump;
    std::string text;
    char buffer[65536];
    std::size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe.get())) > 0) text.append(buffer, n);
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        // Splits at the first '=' only, so a value may itself hold '='.
        std::size_t eq = line.find('=');
        if (eq != std::string::npos) dump.values[line.substr(0, eq)] = line.substr(eq + 1);
        else if (!line.empty()) dump.values["stray"] += line;  // anything else the interpreter said
        start = end + 1;
    }
    return dump;
}

XlrdDump CheckWithXlrd(const std::string& path, bool everyRow)
{
    XlrdDump dump = RunXlrd(path, everyRow);
    EXPECT_FALSE(dump.Has("error")) << dump["error"];
    EXPECT_EQ(dump["log"], "");
    EXPECT_EQ(dump["stray"], "<missing stray>");
    EXPECT_EQ(dump["biff"], "50");  // Excel 5.0
    return dump;
}

XlrdDump WriteAndCheckWithXlrd(const TF1Book& book, const std::string& path, bool everyRow)
{
    ScriptedMessages messages;
    EXPECT_TRUE(book.WriteFile(path, kFileTypeExcel5)) << testing::PrintToString(messages.Texts());
    return CheckWithXlrd(path, everyRow);
}

std::string XlrdTypedText(const std::string& text)
{
    // Groups are the date, hh:mm, :ss and .hh; hundredths without seconds do not match the
    // program's forms, so that text stays "t:".
    static const std::regex kDateTime(R"((\d\d/\d\d/\d{4})(?: (\d\d:\d\d)(:\d\d)?(\.\d\d)?)?)");
    std::smatch m;
    if (!std::regex_match(text, m, kDateTime) || (m[4].matched && !m[3].matched)) return "t:" + text;
    // "15/03/2024 10:15" gives "d:15/03/2024 10:15:00", and a bare date gets "00:00:00".
    std::string when = "d:" + m[1].str() + " " + (m[2].matched ? m[2].str() : "00:00") + (m[3].matched ? m[3].str() : ":00");
    // ".00" is dropped, but ".25" stays: "d:15/03/2024 10:15:30.25".
    if (m[4].matched && m[4].str() != ".00") when += m[4].str();
    return when;
}
