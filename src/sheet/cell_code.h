// Booleans and error values in cells (kind Code), as a workbook's BOOLERR record holds them: the
// cell's number is the record's value, 0 or 1 for a boolean, an error's value plus kErrorCodes
// for an error. The workbook reader makes them, the book shows them ("TRUE", "#DIV/0!") and the
// writer writes them back as they were read.
#pragma once

#include <cstdint>
#include <string>

namespace cell_code {
constexpr double kErrorCodes = 256;  // codes from here on are errors
constexpr std::uint8_t kNotAvailable = 0x2A;  // the error #N/A
}  // namespace cell_code

constexpr double BooleanCode(bool value) { return value ? 1 : 0; }
// The code of the error of BOOLERR value `value`; a value that names no error gives #N/A, as it
// shows.
double ErrorCode(std::uint8_t value);
constexpr bool IsErrorCode(double code) { return code >= cell_code::kErrorCodes; }
// The value a BOOLERR record holds for `code`.
std::uint8_t BoolErrValue(double code);
// What a cell of `code` shows: "TRUE", "FALSE", or the error ("#DIV/0!", "#N/A" ...).
std::string CodeText(double code);
