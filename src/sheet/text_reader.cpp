// Tab-separated text into a book, from bytes in memory or from a file a block at a time.
#include "sheet/text_reader.h"

#include "platform/text_encoding.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string_view>

namespace {
constexpr const char* kNotText = "The file is neither an Excel 5.0 workbook nor a text file.";
constexpr std::size_t kBlockBytes = 1 << 20;

std::string_view View(std::span<const std::uint8_t> bytes)
{
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// Characters of a field: code points of UTF-8, bytes of Windows-1252.
std::size_t Characters(std::string_view field, bool utf8)
{
    if (!utf8) return field.size();
    return static_cast<std::size_t>(std::count_if(field.begin(), field.end(), [](unsigned char c) { return (c & 0xC0) != 0x80; }));
}

// Bytes of the UTF-8 sequence a lead byte starts; 0 for a byte that starts none.
std::size_t SequenceLength(unsigned char lead)
{
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 0;
}

// The whole text is UTF-8, or else Windows-1252: whether it is, and that it holds no zero byte,
// found block by block (a character cut by a block's end is carried to the next).
class TextCheck {
public:
    // False at a zero byte.
    bool Feed(std::string_view block)
    {
        if (block.find('\0') != std::string_view::npos) return false;
        if (!utf8_) return true;
        std::size_t from = 0;
        if (!carry_.empty()) {
            const std::size_t need = SequenceLength(static_cast<unsigned char>(carry_[0])) - carry_.size();
            if (block.size() < need) {
                carry_.append(block);
                return true;
            }
            carry_.append(block.substr(0, need));
            utf8_ = IsValidUtf8(carry_);
            carry_.clear();
            from = need;
        }
        // A character begun in the last three bytes and going on past them waits for the next block.
        std::size_t cut = block.size();
        for (std::size_t k = 1; k <= 3 && k <= block.size() - from; ++k) {
            const auto byte = static_cast<unsigned char>(block[block.size() - k]);
            if ((byte & 0xC0) == 0x80) continue;
            if (SequenceLength(byte) > k) cut = block.size() - k;
            break;
        }
        utf8_ = utf8_ && IsValidUtf8(block.substr(from, cut - from));
        carry_.assign(block.substr(cut));
        return true;
    }
    // At the end: a character still cut is no UTF-8.
    bool Utf8() const { return utf8_ && carry_.empty(); }

private:
    bool utf8_ = true;
    std::string carry_;
};

// The book a field at a time. What an Excel 5.0 sheet holds is what is read: a text beyond it is
// refused at the first field that does not fit, before more cells take memory.
class TextSheetBuilder {
public:
    explicit TextSheetBuilder(bool utf8) : utf8_(utf8) {}

    // The next field of the line; false with the reason when it cannot be held. `quoted` tells a
    // field that began with a quote, for the reason.
    bool Field(std::string_view field, bool quoted, std::string& error)
    {
        const int col = col_++;
        if (field.empty()) return true;
        if (row_ > kExcelMaxRows) {
            error = "The text file has more than 16384 rows; a sheet holds at most 16384 rows.";
            return false;
        }
        if (col > kExcelMaxCols) {
            error = "Line " + std::to_string(row_) + " of the text file has more than 256 fields; a sheet holds at most 256 columns.";
            return false;
        }
        if (field.size() > kMostFieldBytes || Characters(field, utf8_) > static_cast<std::size_t>(kExcelMaxLabel)) {
            error = "Line " + std::to_string(row_) + " of the text file holds a field of more than 255 characters; a cell holds at most 255.";
            if (quoted)
                error += " The field begins with a quote: it runs to the next quote, or to the end of the file when none follows.";
            return false;
        }
        const bool ascii = std::all_of(field.begin(), field.end(), [](unsigned char c) { return c < 0x80; });
        if (utf8_ || ascii) book_.SetCellEntry(row_, col, field);
        else book_.SetCellEntry(row_, col, Cp1252ToUtf8(field));
        filled_ = true;
        return true;
    }
    void EndLine()
    {
        // The row is whole: it is packed, to take about what the text spends on it.
        if (filled_) std::prev(book_.SheetAt(1).rows.end())->second.cells.Pack();
        filled_ = false;
        ++row_;
        col_ = 1;
    }
    // A text carries no column widths (a workbook does): each column is fitted to its cells.
    TF1Book Take()
    {
        book_.AutoFitColumns(-1, -1, -1, -1, false);
        return std::move(book_);
    }

    // More bytes than a cell's 255 characters take in any encoding: a field this long is refused
    // without reading on, however far its closing quote lies.
    static constexpr std::size_t kMostFieldBytes = 4 * kExcelMaxLabel;

private:
    bool utf8_;
    TF1Book book_;
    int row_ = 1;
    int col_ = 1;
    bool filled_ = false;
};

// The fields of a text that arrives in blocks, as spreadsheets write them: a tab ends a field, a
// CR, an LF or a CR LF a line. A field that begins with a quote runs to the lone quote that closes
// it, and tabs, line ends and doubled quotes ("") inside it are its own; what follows the closing
// quote up to the next tab or line end is kept after it. A quote that never closes takes the rest
// of the text but its last line end, as spreadsheets read it, as far as a cell holds. A quote
// inside a field that does not begin with one is a character like any other.
// A UTF-8 byte-order mark at the start of a UTF-8 text is no part of the first field.
class FieldSplitter {
public:
    FieldSplitter(TextSheetBuilder& builder, bool utf8) : builder_(builder), skipMark_(utf8) {}

    bool Feed(std::string_view block, std::string& error)
    {
        if (skipMark_ && block.substr(0, kByteOrderMark.size()) == kByteOrderMark) block.remove_prefix(kByteOrderMark.size());
        skipMark_ = false;
        for (std::size_t at = 0; at < block.size();) {
            switch (state_) {
            case State::LineStart:
                // The LF of a CR LF: the CR ended the line.
                if (afterCr_ && block[at] == '\n') {
                    afterCr_ = false;
                    ++at;
                    continue;
                }
                afterCr_ = false;
                [[fallthrough]];
            case State::FieldStart:
                quoted_ = block[at] == '"';
                if (quoted_) {
                    state_ = State::Quoted;
                    ++at;
                    continue;
                }
                state_ = State::Plain;
                [[fallthrough]];
            case State::Plain: {
                const std::size_t end = FieldEnd(block, at);
                if (end == block.size()) {
                    if (!Carry(block.substr(at), error)) return false;
                    at = end;
                    continue;
                }
                std::string_view field = block.substr(at, end - at);
                if (!carried_.empty()) field = carried_.append(field);
                if (!builder_.Field(field, quoted_, error)) return false;
                carried_.clear();
                if (block[end] == '\t') {
                    state_ = State::FieldStart;
                } else {
                    builder_.EndLine();
                    state_ = State::LineStart;
                    afterCr_ = block[end] == '\r';
                }
                at = end + 1;
                continue;
            }
            case State::Quoted: {
                const std::size_t quote = block.find('"', at);
                if (!Carry(block.substr(at, quote - at), error)) return false;
                if (quote == std::string_view::npos) return true;
                state_ = State::QuoteMet;
                at = quote + 1;
                continue;
            }
            case State::QuoteMet:
                // A doubled quote is one quote of the field; any other character ends the quoted part.
                if (block[at] == '"') {
                    carried_ += '"';
                    state_ = State::Quoted;
                    ++at;
                } else {
                    state_ = State::Plain;
                }
                continue;
            }
        }
        return true;
    }
    // The last line, when the text does not end with a line end.
    bool Finish(std::string& error)
    {
        if (state_ == State::LineStart) return true;
        // A quote that never closed: the text's own last line end is no part of the field.
        if (state_ == State::Quoted) {
            if (carried_.ends_with('\n')) carried_.pop_back();
            if (carried_.ends_with('\r')) carried_.pop_back();
        }
        if (!builder_.Field(carried_, quoted_, error)) return false;
        builder_.EndLine();
        return true;
    }

private:
    enum class State {
        LineStart,   // at the first field of a line
        FieldStart,  // after a tab
        Plain,       // in a field without quotes, or after the closing quote of a quoted one
        Quoted,      // between the quotes of a quoted field
        QuoteMet,    // a quote in a quoted field: a doubled quote, or the closing one
    };
    static constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

    // Where the field that goes on at `at` ends: its tab or line end, or the block's end.
    static std::size_t FieldEnd(std::string_view block, std::size_t at)
    {
        while (at < block.size() && block[at] != '\t' && block[at] != '\n' && block[at] != '\r') ++at;
        return at;
    }
    // Keeps part of a field that a block's end or a quote cut; a field already too long for a
    // cell is refused at once.
    bool Carry(std::string_view part, std::string& error)
    {
        carried_.append(part);
        return carried_.size() <= TextSheetBuilder::kMostFieldBytes || builder_.Field(carried_, quoted_, error);
    }

    TextSheetBuilder& builder_;
    bool skipMark_;
    State state_ = State::LineStart;
    bool afterCr_ = false;
    bool quoted_ = false;
    std::string carried_;
};

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// Calls `each(block)` for the file's bytes a block at a time; false when it cannot be read whole
// or `each` says so (then `failed` stays false).
template <class Each>
bool ForEachBlock(const std::string& path, bool& failed, Each each)
{
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    failed = !file;
    if (!file) return false;
    std::unique_ptr<char[]> block(new char[kBlockBytes]);
    while (const std::size_t n = std::fread(block.get(), 1, kBlockBytes, file.get()))
        if (!each(std::string_view(block.get(), n))) return false;
    failed = std::ferror(file.get()) != 0;
    return !failed;
}
}  // namespace

std::optional<TF1Book> ReadSheetText(std::span<const std::uint8_t> bytes, std::string& error)
{
    TextCheck check;
    if (!check.Feed(View(bytes))) {
        error = kNotText;
        return std::nullopt;
    }
    TextSheetBuilder builder(check.Utf8());
    FieldSplitter fields(builder, check.Utf8());
    if (!fields.Feed(View(bytes), error) || !fields.Finish(error)) return std::nullopt;
    return builder.Take();
}

std::optional<TF1Book> ReadSheetTextFile(const std::string& path, std::string& error, bool& unreadable)
{
    TextCheck check;
    bool text = true;
    if (!ForEachBlock(path, unreadable, [&](std::string_view block) { return text = check.Feed(block); })) {
        if (!text) error = kNotText;
        return std::nullopt;
    }
    TextSheetBuilder builder(check.Utf8());
    FieldSplitter fields(builder, check.Utf8());
    if (!ForEachBlock(path, unreadable, [&](std::string_view block) { return fields.Feed(block, error); }) || !fields.Finish(error))
        return std::nullopt;
    return builder.Take();
}
