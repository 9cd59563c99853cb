// The record stream of an Excel 5.0 workbook as its readers walk it: records from an offset up
// to a limit, byte-counted texts in the book's code page, and the BOF check. Shared by the
// globals reader and the sheet reader; every field is read through a FieldView.
#pragma once

#include "platform/little_endian.h"
#include "sheet/byte_source.h"
#include "sheet/code_page.h"

#include <algorithm>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

struct Biff5Record {
    std::uint16_t id = 0;
    std::span<const std::uint8_t> data;
};

// Walks the records of a stream from an offset up to a limit (the stream's end, or where the
// next sheet begins); a record that runs past the limit, or cannot be read, ends the walk with
// `damaged` set. A record's bytes stay valid until the stream is next read.
class Biff5RecordWalker {
public:
    Biff5RecordWalker(ByteSource& stream, std::size_t from, std::size_t limit)
        : stream_(stream), limit_(std::min(limit, stream.Size())), at_(from)
    {
    }

    // False at the limit or on a damaged record.
    bool Next(Biff5Record& r)
    {
        if (at_ > limit_ || limit_ - at_ < 4) return false;
        FieldView head(stream_.Bytes(at_, 4));
        r.id = head.U16(0);
        const std::size_t length = head.U16(2);
        if (!head.Ok() || length > limit_ - at_ - 4) {
            damaged = true;
            return false;
        }
        r.data = stream_.Bytes(at_ + 4, length);
        if (stream_.Failed()) {
            damaged = true;
            return false;
        }
        at_ += 4 + length;
        return true;
    }

    // Appends to `into` the bodies of the CONTINUE records right after the record last read, as
    // many as it takes for `into` to hold `size` bytes: a writer splits a record longer than it
    // writes in one there. False when the records after it hold fewer.
    bool JoinContinues(std::vector<std::uint8_t>& into, std::size_t size);

    std::size_t Position() const { return at_; }
    bool damaged = false;

private:
    ByteSource& stream_;
    std::size_t limit_;
    std::size_t at_;
};

// A byte-counted text at `at` (a count of `countBytes` bytes, 1 or 2) decoded into UTF-8, or
// nothing when it runs past its record.
std::optional<std::string> Biff5CountedText(FieldView d, std::size_t at, int countBytes, CodePageDecoder& decoder);

// Whether a record is the BOF of an Excel 5.0 substream of `type`; else false with the reason.
bool CheckBiff5Bof(const Biff5Record& r, std::uint16_t type, std::string& error);

// Sets "The workbook is damaged (what)." and returns false.
bool Biff5Damaged(std::string& error, const std::string& what);
