// Packing of the program-wide records, field by field.
#include "survey/records.h"

#include "platform/file_io.h"
#include "platform/prog_dirs.h"
#include "platform/text_encoding.h"

// Offsets of TMeasureFileInfo: FileName 0, Selected 256, RecordCount 257, RecordSize 261,
// FirstTime 265, LastTime 273, Nominal 281, Rate 285.
static_assert(1 + kShortStringCapacity + 1 + 4 + 4 + 8 + 8 + 4 + 4 == TMeasureFileInfo::kPackedSize);
// TSurveySelection: four short strings, Start, Stop, 14 slots.
static_assert(4 * (1 + kShortStringCapacity) + 8 + 8 + kMeasureSlots * TMeasureFileInfo::kPackedSize ==
              TSurveySelection::kPackedSize);
// Report files hold the head and only the first six slots: 4 × 256 + 16 + 6 × 289 = 2774 bytes.
static_assert(4 * (1 + kShortStringCapacity) + 8 + 8 + 6 * TMeasureFileInfo::kPackedSize ==
              TSurveySelection::kReportPartSize);

// Fields go out in the order of the offsets above. The result is out.Ok() after the last write, so
// one check covers every field, FileName's short string included.
bool TMeasureFileInfo::Pack(ByteWriter& out) const
{
    out.ShortString(FileName, kShortStringCapacity);
    out.Bool(Selected);
    out.I32(RecordCount);
    out.I32(RecordSize);
    out.F64(FirstTime);
    out.F64(LastTime);
    out.Bytes(Nominal.data(), Nominal.size());
    out.I32(Rate);
    return out.Ok();
}

// Reads in exactly the order Pack writes. Changing the order in one of them without the other
// shifts every later field.
TMeasureFileInfo TMeasureFileInfo::Unpack(ByteReader& in)
{
    TMeasureFileInfo info;
    info.FileName = in.ShortString(kShortStringCapacity);
    info.Selected = in.Bool();
    info.RecordCount = in.I32();
    info.RecordSize = in.I32();
    info.FirstTime = in.F64();
    info.LastTime = in.F64();
    in.Bytes(info.Nominal.data(), info.Nominal.size());
    info.Rate = in.I32();
    return info;
}

// The slot count is capped at kMeasureSlots. Each slot's own result is not checked here; the
// writer's final Ok() covers it.
bool TSurveySelection::PackPart(ByteWriter& out, int slots) const
{
    out.ShortString(Name, kShortStringCapacity);
    out.ShortString(Description, kShortStringCapacity);
    out.ShortString(Site, kShortStringCapacity);
    out.ShortString(Operator, kShortStringCapacity);
    out.F64(Start);
    out.F64(Stop);
    for (int k = 0; k < slots && k < kMeasureSlots; ++k) Files[static_cast<std::size_t>(k)].Pack(out);
    return out.Ok();
}

bool TSurveySelection::Pack(ByteWriter& out) const { return PackPart(out, kMeasureSlots); }

// The bytes are taken only when packing succeeded. Otherwise the text that did not fit goes to
// *tooLong if the caller asked for it.
std::optional<Bytes> TSurveySelection::PackBytes(std::string* tooLong) const
{
    ByteWriter out;
    if (Pack(out)) return out.Take();
    if (tooLong) *tooLong = out.TooLong();
    return std::nullopt;
}

std::string ShortStringTooLongMessage(const std::string& text)
{
    return "The text \"" + text + "\" is longer than 255 characters and cannot be stored.";
}

// With valid UTF-8, the cut steps back over continuation bytes (10xxxxxx). For example, if a
// two-byte character sits at bytes 254–255, text[255] is a continuation byte, so size becomes 254.
// Other text is cut at exactly 255 bytes.
std::string CutToShortString(const std::string& text)
{
    if (text.size() <= kShortStringCapacity) return text;
    std::size_t size = kShortStringCapacity;
    if (IsValidUtf8(text))
        while (size > 0 && (static_cast<unsigned char>(text[size]) & 0xC0) == 0x80) --size;
    return text.substr(0, size);
}

// Slots beyond `slots` keep their default values, so a report-file image leaves slots 7 to 14
// empty.
TSurveySelection TSurveySelection::Unpack(ByteReader& in, int slots)
{
    TSurveySelection s;
    s.Name = in.ShortString(kShortStringCapacity);
    s.Description = in.ShortString(kShortStringCapacity);
    s.Site = in.ShortString(kShortStringCapacity);
    s.Operator = in.ShortString(kShortStringCapacity);
    s.Start = in.F64();
    s.Stop = in.F64();
    for (int k = 0; k < slots && k < kMeasureSlots; ++k) s.Files[static_cast<std::size_t>(k)] = TMeasureFileInfo::Unpack(in);
    return s;
}

// A function-local static, so it is built on first use and shared by every caller.
TSurveySelection& SurveySelection()
{
    static TSurveySelection selection;
    return selection;
}

TLastPath& LastPath()
{
    static TLastPath lastPath;
    return lastPath;
}

std::string FirstDataFolder() { return LastPath().DataPathSet ? LastPath().DataPath : DataDir(); }
std::string FirstSheetFolder() { return LastPath().SheetPathSet ? LastPath().SheetPath : SheetDir(); }

// Unlike the data and sheet folders, the remembered survey folder is used only while it still
// exists.
std::string FirstSurveyFolder()
{
    return LastPath().SurveyPathSet && FolderExists(LastPath().SurveyPath) ? LastPath().SurveyPath : DataDir();
}

// Only the folder part of the path is kept.
void RememberSurveyFolder(const std::string& surveyPath)
{
    LastPath().SurveyPathSet = true;
    LastPath().SurveyPath = ExtractFilePath(surveyPath);
}
