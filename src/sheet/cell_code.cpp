// The booleans and error values of cells, and how they show.
#include "sheet/cell_code.h"

#include "sheet/biff5_records.h"

namespace {
struct ErrorValue {
    std::uint8_t value;
    const char* text;
};
constexpr ErrorValue kErrors[] = {{0x00, "#NULL!"}, {0x07, "#DIV/0!"}, {0x0F, "#VALUE!"}, {0x17, "#REF!"},
                                  {0x1D, "#NAME?"}, {biff5::kErrorNum, "#NUM!"},   {0x2A, "#N/A"}};

const ErrorValue* FindError(std::uint8_t value)
{
    for (const ErrorValue& e : kErrors)
        if (e.value == value) return &e;
    return nullptr;
}
}  // namespace

double ErrorCode(std::uint8_t value)
{
    // A value that names no error gives the #N/A code. For example, 0x07 gives 256 + 7 = 263.
    return cell_code::kErrorCodes + (FindError(value) ? value : cell_code::kNotAvailable);
}

std::uint8_t BoolErrValue(double code)
{
    // Codes below kErrorCodes are booleans: any nonzero one counts as true.
    if (!IsErrorCode(code)) return code != 0 ? 1 : 0;
    const double value = code - cell_code::kErrorCodes;
    // The range is checked before the cast, since converting a double outside 0..255 to uint8_t is
    // undefined. For example, 263 gives 7, while 1000 gives 744, so 0x2A.
    return value >= 0 && value < 256 && FindError(static_cast<std::uint8_t>(value)) ? static_cast<std::uint8_t>(value)
                                                                                   : cell_code::kNotAvailable;
}

std::string CodeText(double code)
{
    if (!IsErrorCode(code)) return code != 0 ? "TRUE" : "FALSE";
    // Never null: BoolErrValue returns only a value found in kErrors or 0x2A, which is listed
    // there.
    return FindError(BoolErrValue(code))->text;
}
