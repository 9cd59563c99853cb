// Saving and loading the book: Excel 5.0 and text files, atomic saving, messages.
#include "sheet/sheet_files.h"

#include "platform/file_io.h"
#include "sheet/byte_source.h"
#include "platform/messages.h"
#include "sheet/biff5_reader.h"
#include "sheet/biff5_writer.h"
#include "sheet/compound_file_reader.h"
#include "sheet/text_reader.h"
#include "sheet/text_writer.h"

#include <algorithm>

std::optional<std::vector<std::uint8_t>> BookFileBytes(const TF1Book& book, int type, std::string& error)
{
    if (type == kFileTypeText) {
        const std::optional<std::string> text = WriteSheetText(book, error);
        if (!text) return std::nullopt;
        return std::vector<std::uint8_t>(text->begin(), text->end());
    }
    if (type != kFileTypeExcel5) {
        error = "Unknown spreadsheet file type " + std::to_string(type) + ".";
        return std::nullopt;
    }
    return WriteBiff5Workbook(book, error);
}

bool TF1Book::WriteFile(const std::string& path, int type) const
{
    std::string error;
    auto bytes = BookFileBytes(*this, type, error);
    if (!bytes) {
        ShowError(error + "\nThe file " + path + " was not written.");
        return false;
    }
    if (!WriteFileAtomic(path, *bytes)) {
        ShowError("Unable to write the file " + path + ".");
        return false;
    }
    return true;
}

namespace {
// Reads the workbook a compound file or a bare stream holds.
std::optional<TF1Book> ReadWorkbook(ByteSource& file, std::string& error)
{
    const auto head = file.Bytes(0, std::min<std::size_t>(file.Size(), 8));
    if (!IsCompoundFile(head)) return ReadBiff5Stream(file, error);
    CompoundFileReader compound;
    if (!compound.Open(file, error)) return std::nullopt;
    // Excel 97 and later name the stream "Workbook", but some writers put an Excel 5.0/95
    // workbook there too: the stream's first record tells the version.
    const char* name = compound.HasStream("Book") ? "Book" : "Workbook";
    if (!compound.HasStream(name)) {
        error = "The file is not an Excel 5.0 workbook.";
        return std::nullopt;
    }
    auto stream = compound.ReadStream(name, error);
    if (!stream) return std::nullopt;
    return ReadBiff5Stream(*stream, error);
}

bool IsWorkbook(std::span<const std::uint8_t> head) { return IsCompoundFile(head) || StartsWithBiffBof(head); }
}  // namespace

std::optional<TF1Book> ReadBookBytes(const std::vector<std::uint8_t>& bytes, int& type, std::string& error)
{
    type = IsWorkbook(bytes) ? kFileTypeExcel5 : kFileTypeText;
    if (type == kFileTypeText) return ReadSheetText(bytes, error);
    MemorySource file(bytes);
    return ReadWorkbook(file, error);
}

bool TF1Book::ReadFile(const std::string& path, int* type)
{
    constexpr std::uint64_t kLargestFile = 256ull << 20;
    // A workbook is read a window at a time, a text a block at a time: neither is held whole.
    FileSource file;
    bool unreadable = !file.Open(path) || file.Size() > kLargestFile;
    const auto head = unreadable ? std::span<const std::uint8_t>() : file.Bytes(0, std::min<std::size_t>(file.Size(), 8));
    const int readType = IsWorkbook(head) ? kFileTypeExcel5 : kFileTypeText;
    std::string error;
    std::optional<TF1Book> book;
    if (!unreadable) book = readType == kFileTypeExcel5 ? ReadWorkbook(file, error) : ReadSheetTextFile(path, error, unreadable);
    if (unreadable || file.Failed()) {
        ShowError("Unable to read the sheet file " + path + ".");
        return false;
    }
    if (!book) {
        ShowError("Unable to open the sheet file " + path + ".\n" + error);
        return false;
    }
    *this = std::move(*book);
    if (type) *type = readType;
    return true;
}
