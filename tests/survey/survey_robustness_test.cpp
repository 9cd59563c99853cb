// Damaged survey-side files: every truncation and thousands of seeded random byte changes (some
// aimed at header counts, sizes, offsets, lengths and content flags) of small valid files of each
// kind are either read or refused with a message, never a crash, a hang or a read past a buffer
// (this test also runs under AddressSanitizer and UndefinedBehaviorSanitizer).
#include "fixtures/archive_fixture.h"
#include "fixtures/data_fixture.h"
#include "fixtures/samples_fixture.h"
#include "fixtures/survey_fixture.h"
#include "fixtures/temp_prog_dir.h"
#include "platform/prog_dirs.h"
#include "platform/scripted_messages.h"
#include "survey/data_file.h"
#include "survey/data_layout.h"
#include "survey/measure_file_info.h"
#include "survey/record_readers.h"
#include "survey/record_search.h"
#include "survey/samples_file.h"
#include "survey/samples_index.h"
#include "survey/samples_record.h"
#include "survey/survey_file.h"
#include "survey/text_tables.h"
#include "survey/intake/append_checks.h"
#include "survey/intake/archive_header.h"
#include "survey/intake/floppy_reader.h"
#include "survey/intake/received_store.h"
#include "survey/intake/repository_import.h"
#include "views/trace_settings.h"
#include "views/trend_reading.h"
#include "views/waveform_navigation.h"
#include "views/waveform_traces.h"
#include "views/waveform_triggers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <random>

namespace {
// A field a targeted change aims at: `width` bytes (1, 2 or 4) at `offset`.
struct Field {
    // Absolute byte offset into the whole file, not into a record; `width` is 1, 2 or 4.
    std::size_t offset;
    int width;
};

// Reads the field little-endian, with the byte at `offset` lowest: bytes 0x34 0x12 with width 2
// give 0x1234. The caller must keep offset + width within the bytes; Targeted filters its fields
// for this.
std::uint32_t Load(const Bytes& b, const Field& f)
{
    std::uint32_t v = 0;
    for (int i = 0; i < f.width; ++i) v |= std::uint32_t(b[f.offset + static_cast<std::size_t>(i)]) << (8 * i);
    return v;
}

// Writes the low `width` bytes of `v` little-endian and drops the rest: width 1 with 0x1FF stores
// 0xFF, and width 2 with 0xFFFFFFFF stores 0xFFFF.
void Store(Bytes& b, const Field& f, std::uint32_t v)
{
    for (int i = 0; i < f.width; ++i) b[f.offset + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

// 1 to 8 bytes anywhere take random values.
Bytes Mutated(Bytes bytes, unsigned seed)
{
    // The generator is seeded per case, so a failing seed named in a message reproduces the same
    // bytes. Positions may repeat and a new value may equal the old byte, so some cases leave the
    // file unchanged.
    std::mt19937 random(seed);
    // An empty file is returned as it is; `random() % 0` would divide by zero.
    if (bytes.empty()) return bytes;
    // random() % 8 is 0 to 7, so there are 1 to 8 changes.
    const int changes = 1 + static_cast<int>(random() % 8);
    for (int i = 0; i < changes; ++i) bytes[random() % bytes.size()] = static_cast<std::uint8_t>(random());
    return bytes;
}

// One or two of the fields take a boundary value: 0, 1, the sign edges, all ones, the old value
// plus or minus one, doubled, or the file's size and its neighbours.
Bytes Targeted(Bytes bytes, const std::vector<Field>& fields, unsigned seed)
{
    // Fields that do not lie wholly inside `bytes` are dropped. When none is left, the case falls
    // back to random byte changes with the same seed, so it stays reproducible.
    std::mt19937 random(seed);
    std::vector<Field> usable;
    for (const Field& f : fields)
        if (f.offset + static_cast<std::size_t>(f.width) <= bytes.size()) usable.push_back(f);
    if (usable.empty()) return Mutated(std::move(bytes), seed);
    // One or two changes. The same field may be picked twice, and then the second value wins.
    const int changes = 1 + static_cast<int>(random() % 2);
    for (int i = 0; i < changes; ++i) {
        const Field& f = usable[random() % usable.size()];
        const std::uint32_t old = Load(bytes, f);
        // The arithmetic is unsigned 32-bit and wraps: old 0 gives old - 1 = 0xFFFFFFFF, and size
        // 5 gives size - 9 = 0xFFFFFFFC. Store then keeps only the field's width of that value.
        const auto size = static_cast<std::uint32_t>(bytes.size());
        // Twenty-five candidates: twelve small and 16-bit edges, three 32-bit sign and all-ones
        // edges, four derived from the old value, five from the file size, and one fresh random
        // number. The array's random() is drawn before the index's random(), so a seed always
        // picks the same value.
        const std::uint32_t values[] = {0, 1, 2, 3, 0x7F, 0x80, 0xFF, 0x100, 0x7FFF, 0x8000, 0xFFFF, 0x10000,
                                        0x7FFFFFFF, 0x80000000u, 0xFFFFFFFFu, old + 1, old - 1, old * 2, old / 2,
                                        size, size + 1, size - 1, size - 8, size - 9, static_cast<std::uint32_t>(random())};
        // A uniform pick from the candidates, so each boundary is about as likely as any other.
        Store(bytes, f, values[random() % std::size(values)]);
    }
    return bytes;
}

// The first `n` bytes of `b`; `n` must not exceed b.size(), and `n` of 0 gives an empty file.
Bytes Cut(const Bytes& b, std::size_t n) { return Bytes(b.begin(), b.begin() + static_cast<std::ptrdiff_t>(n)); }

// Joins the parts in order. It is used to add a tail of extra bytes after a whole file.
Bytes Concat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// True once the scripted sink has recorded any message at all, whatever its text or type.
bool AnyShown(const ScriptedMessages& messages) { return !messages.messages.empty(); }

// The gate's refusal was shown: the measure's sentence, then the file and a reason on a line of
// its own.
bool RefusalShown(const ScriptedMessages& messages, std::string_view measureName, const std::string& path)
{
    // Builds the expected prefix: kSurveyCorruptedMessage with its first "%s" replaced by the
    // measure's name, then a newline, the path and ": ".
    std::string head(kSurveyCorruptedMessage);
    head.replace(head.find("%s"), 2, std::string(measureName));
    head += "\n" + path + ": ";
    return std::any_of(messages.messages.begin(), messages.messages.end(), [&](const ShownMessage& m) {
        // The length check demands at least two characters after the prefix, so a reason ending in
        // '.' is present and is more than a bare period.
        return m.text.size() > head.size() + 1 && m.text.compare(0, head.size(), head) == 0 && m.text.back() == '.';
    });
}

// Answers so that no prompt can loop for ever: OK to insert a disk, No to a retry, Yes to skip
// a file, Cancel after a score of disks. After many other messages everything is cancelled and the case counts as a hang.
class AnsweringMessages : public ScriptedMessages {
public:
    // `shown` counts every prompt except disk insertions, and `inserts` counts only insertion
    // prompts; `runaway` records that the limit of other messages was passed.
    int shown = 0;
    int inserts = 0;
    bool runaway = false;
    MsgButton Message(const std::string& text, MsgType type, unsigned buttons, const std::string& caption) override
    {
        // rfind at position 0 is a starts-with test.
        const bool insert = text.rfind("Insert disk", 0) == 0;
        // A damaged disk count may ask for many disks; a user gives up after a score of them.
        if (insert && ++inserts > 20) {
            AnswerNext(MbCancel);
        } else if (!insert && ++shown > 60) {
            runaway = true;
            AnswerNext((buttons & MbCancel) ? MbCancel : MbNo);
        } else if (text.find("Retry") != std::string::npos) {
            AnswerNext(MbNo);
        } else if (text.rfind("Skip", 0) == 0) {
            AnswerNext(MbYes);
        }
        // The queued answer is handed to the base class, which records the message and returns the
        // answer.
        return ScriptedMessages::Message(text, type, buttons, caption);
    }
};

// ---------------------------------------------------------------------------------------------
// Fixed-record data files.

FixtureStamp Minute(int minute, int second = 0, int hundredths = 0)
{
    // The stamp starts at 10:00, so Minute(75) is 11:15:00.00. The day keeps FixtureStamp's
    // default.
    FixtureStamp s;
    s.hour = 10 + minute / 60;
    s.minute = minute % 60;
    s.second = second;
    s.hundredths = hundredths;
    return s;
}

// `name` labels failures, `measure` is the measure number passed to the gate and the readers, and
// `records` are the encoded records of one small valid file.
struct DataKind {
    std::string name;
    int measure;
    std::vector<Bytes> records;
};

// The order of kinds matters: later tests take entries by position, [0] voltage, [6] flicker, [8]
// events and [12] energy per phase.
std::vector<DataKind> DataKinds()
{
    std::vector<DataKind> kinds;
    // Three records at 10:00:00, 10:10:01 and 10:20:02, each with three phases whose values are
    // 229, 230 and 231 plus the record's index. Only the flag word, wiring and curve differ
    // between the trend kinds that use it.
    auto trend = [](int measure, std::uint16_t flags, std::uint16_t wiring, std::vector<std::int32_t> curve) {
        std::vector<Bytes> records;
        for (int i = 0; i < 3; ++i) {
            TrendRecordFields r{.time = Minute(10 * i, i), .wiring = wiring, .period = 10, .flags = flags};
            const float v = 230.0f + static_cast<float>(i);
            for (int p = 0; p < 3; ++p) r.phases.push_back({.values = {v - 1, v, v + 1}, .percentiles = {1, 2, 3, 4, 5, 6},
                                                           .curveTotal = 7, .curve = curve});
            records.push_back(TrendRecord(measure, r));
        }
        return records;
    };
    // The flag combinations and the curve give differently laid-out records of the same measure,
    // so each layout meets the readers and the damage.
    kinds.push_back({"voltage", MeasureVoltage, trend(1, 2 | 4 | 8 | 16, 0, {})});
    kinds.push_back({"voltage with curves", MeasureVoltage, trend(1, 2 | 32, 0, {1, 2, 3})});
    kinds.push_back({"single-phase voltage", MeasureVoltage, trend(1, 2, 1, {})});
    kinds.push_back({"frequency", MeasureFrequency, trend(2, 2 | 4, 0, {})});
    kinds.push_back({"unbalance", MeasureUnbalance, trend(3, 2 | 32, 0, {4})});
    {
        // Three blocks of orders 1, 3 and 5 whose flag words differ, so the block walk sees varied
        // flags.
        std::vector<Bytes> records;
        for (int i = 0; i < 3; ++i)
            records.push_back(HarmonicsRecord({.time = Minute(10 * i),
                                               .blocks = {{.flags = 2, .order = 1}, {.flags = 2 | 4, .order = 3},
                                                          {.flags = 2 | 0x100, .order = 5}}}));
        kinds.push_back({"voltage harmonics", MeasureVoltageHarmonics, records});
    }
    {
        // The same times in two stat sets: eight stats per phase in the default mode, and two
        // stats in mode 1.
        std::vector<Bytes> full, shortSet;
        for (int i = 0; i < 3; ++i) {
            full.push_back(FlickerRecord({.time = Minute(10 * i), .phases = {{.stats = {1, 2, 3, 4, 5, 6, 7, 8}}}}));
            shortSet.push_back(FlickerRecord({.time = Minute(10 * i), .mode = 1, .phases = {{.stats = {1, 2}}}}));
        }
        kinds.push_back({"flicker", MeasureFlicker, full});
        kinds.push_back({"flicker short set", MeasureFlicker, shortSet});
    }
    // The first two events fall within the same second (10:01:02.03 and 10:01:02.40), so searches
    // by time meet equal seconds told apart only by hundredths.
    kinds.push_back({"events", MeasureEvents,
                     {EventRecord({.type = 1, .threshold = 207, .time = Minute(1, 2, 3), .duration = 10}),
                      EventRecord({.type = 2, .threshold = 253, .time = Minute(1, 2, 40), .duration = 20}),
                      EventRecord({.type = 3, .threshold = 207, .time = Minute(9, 0, 99), .duration = 30})}});
    {
        std::vector<Bytes> records;
        // Records at 15-minute steps: 10:00, 10:15 and 10:30.
        for (int i = 0; i < 3; ++i) records.push_back(PowerRecord({.time = Minute(15 * i), .active = {1, 2, 3}}));
        kinds.push_back({"powers", MeasurePowers, records});
    }
    {
        std::vector<Bytes> records;
        // Blocks indexed 0, 2 and 3, with only the last given an explicit flag word.
        for (int i = 0; i < 3; ++i)
            records.push_back(CurrentHarmonicsRecord({.time = Minute(10 * i),
                                                      .blocks = {{.index = 0}, {.index = 2}, {.flags = 2 | 4, .index = 3}}}));
        kinds.push_back({"current harmonics", MeasureCurrentHarmonics, records});
    }
    {
        // The same totals at 10:00, 10:15 and 10:30, written once with the default layout and once
        // with perPhase set to 0.
        std::vector<Bytes> totals, phases;
        for (int i = 0; i < 3; ++i) {
            totals.push_back(EnergyRecord({.time = Minute(15 * i), .totals = {1, 2, 3}}));
            phases.push_back(EnergyRecord({.time = Minute(15 * i), .perPhase = 0, .totals = {1, 2, 3}}));
        }
        kinds.push_back({"energy", MeasureEnergy, totals});
        kinds.push_back({"energy per phase", MeasureEnergy, phases});
    }
    return kinds;
}

// The header words, then each record's stamp, wiring, period, content flags, block counts and
// harmonic block flags.
std::vector<Field> DataFields(const DataKind& kind)
{
    // The two 4-byte header words come first. Record fields are placed by adding each record's
    // offset within the file, starting after kDataFileHeaderSize and advancing by each record's
    // size.
    std::vector<Field> fields{{0, 4}, {4, 4}};
    std::size_t at = kDataFileHeaderSize;
    for (const Bytes& record : kind.records) {
        auto add = [&](std::size_t offset, int width) { fields.push_back({at + offset, width}); };
        // Every measure listed in DataKinds has a stamp layout, so the dereference is expected to
        // hold. The stamp is a 2-byte word, two single bytes, then two single time bytes.
        const StampLayout layout = *StampLayoutOf(kind.measure);
        add(layout.dateAt, 2), add(layout.dateAt + 2, 1), add(layout.dateAt + 3, 1), add(layout.timeAt, 1),
            add(layout.timeAt + 1, 1);
        switch (kind.measure) {
        case MeasureVoltageHarmonics:
        case MeasureCurrentHarmonics: {
            const bool current = kind.measure == MeasureCurrentHarmonics;
            add(current ? CurrentHarmonicsHead::Wiring : HarmonicsHead::Wiring, 2);
            add(current ? CurrentHarmonicsHead::BlockCount : HarmonicsHead::BlockCount, 2);
            // The blocks come from the valid record, so each real block's two leading words become
            // targets.
            const auto blocks = HarmonicBlocks(record, current);
            for (const auto& block : *blocks) add(block.start, 2), add(block.start + 2, 2);
            break;
        }
        case MeasureFlicker: add(FlickerHead::Flags, 2), add(FlickerHead::Mode, 1), add(FlickerHead::Wiring, 2); break;
        case MeasureEvents: add(EventField::Type, 2), add(EventField::Channel, 2), add(EventField::Time + 2, 1); break;
        case MeasurePowers: add(PowerHead::Flags, 2), add(PowerHead::Wiring, 2), add(PowerHead::CurrentWiring, 2); break;
        case MeasureEnergy: add(EnergyField::PerPhase, 2); break;
        // The voltage, frequency and unbalance kinds share the trend head: flags, wiring, seconds
        // word and period.
        default: add(TrendHead::Flags, 2), add(TrendHead::Wiring, 2), add(TrendHead::SecondsWord, 2), add(TrendHead::Period, 2);
        }
        at += record.size();
    }
    return fields;
}

// Trace entries at the given offsets (one deliberately at the record's last float and one just
// past it, as a corrupt flag word might announce).
TTraceSettings TracesAt(std::vector<std::int32_t> offsets)
{
    // Entry k gets item k + 1 and the k-th offset. Offsets beyond kTraceCount are ignored, and
    // unused entries keep NewTraceSettings' values.
    TTraceSettings s = NewTraceSettings(0, 500);
    for (std::size_t k = 0; k < offsets.size() && k < kTraceCount; ++k) {
        s.Entries[k].Item = static_cast<std::int32_t>(k + 1);
        s.Entries[k].Offset = offsets[k];
    }
    return s;
}

// The offsets come from the first record's own, possibly damaged, header words, so the trace
// positions follow the damage. u16 yields 0 for a word that would run past the record's end.
std::vector<std::int32_t> TraceOffsets(int measure, RecordBytes first, std::uint32_t recordSize)
{
    std::vector<std::int32_t> offsets;
    const auto size = static_cast<std::int32_t>(recordSize);
    auto u16 = [&](std::size_t at) { return at + 2 <= first.size() ? LoadU16(&first[at]) : std::uint16_t(0); };
    switch (measure) {
    case MeasureVoltage:
    case MeasureFrequency:
    case MeasureUnbalance: {
        // One average-value offset per phase, taken only where TrendValueOffset gives one for
        // these flags.
        const std::uint16_t flags = u16(TrendHead::Flags);
        for (int p = 0; p < 3; ++p)
            if (auto at = TrendValueOffset(flags, CurveClasses(measure), p, TrendValue::Average)) offsets.push_back(static_cast<std::int32_t>(*at));
        break;
    }
    case MeasurePowers:
        if (auto at = PowerGroupOffset(u16(PowerHead::Flags), IsThreePhaseWiring(u16(PowerHead::Wiring)),
                                       u16(PowerHead::CurrentWiring), PowerGroup::Active))
            offsets.push_back(static_cast<std::int32_t>(*at));
        break;
    case MeasureFlicker:
        // The mode byte is read only when the record reaches it.
        if (first.size() > FlickerHead::Mode)
            if (auto at = FlickerStatOffset(u16(FlickerHead::Flags), first[FlickerHead::Mode], 0, 0))
                offsets.push_back(static_cast<std::int32_t>(*at));
        break;
    case MeasureEnergy: offsets.push_back(static_cast<std::int32_t>(EnergyField::Totals)); break;
    // Measures without a derived offset, such as harmonics and events, take the record's middle:
    // 20 for a 40-byte record.
    default: offsets.push_back(size / 2); break;
    }
    // For a 40-byte record these add 36, where the last float begins, and 37, a float that would
    // end one byte past the record.
    offsets.push_back(size - 4);
    offsets.push_back(size - 3);
    return offsets;
}

// A negative RecordIndex means the position starts no record.
bool IsRecordStart(const TDataFile& F, std::int64_t position) { return F.RecordIndex(static_cast<std::uint64_t>(position)) >= 0; }

// Every search over the whole range and at each record, every record reader over every record
// (from a block reader and from the file), the append check against the good file, and the
// trend view's opening and window reading.
void RunRecordReaders(const std::string& path, int measure, const TMeasureFileInfo& info, const std::string& goodPath,
                      const std::string& what)
{
    // This runs only after the gate accepted the file, so Open must agree with it.
    TDataFile F;
    ASSERT_EQ(F.Open(path, measure), DataFileFault::None) << what << ": accepted by the gate, refused when opened";
    const std::int64_t count = F.RecordCount();
    auto find = [&](TDateTime t) {
        if (measure == MeasureFlicker) return FindFlickerRecordAtTime(F, info, t);
        if (measure == MeasureEvents) return FindEventRecordAtTime(F, info, t);
        return FindRecordAtTime(F, info, t);
    };
    // The probe times are before, at, between and after the file's range. Every ordered pair is
    // tried, reversed pairs included, and any range found must lie within [0, count) with First
    // not after Last.
    std::vector<TDateTime> times{info.FirstTime - 1, info.FirstTime, (info.FirstTime + info.LastTime) / 2, info.LastTime,
                                 info.LastTime + 1};
    Bytes record;
    // Records whose stamp cannot be read add no time; the probes then just cover fewer points.
    for (std::int64_t i = 0; i < count; ++i)
        if (F.ReadRecord(F.RecordPosition(i), record))
            if (auto t = RecordTime(*StampLayoutOf(measure), record)) times.push_back(*t);
    for (TDateTime t : times) {
        EXPECT_TRUE(IsRecordStart(F, find(t))) << what;
        for (TDateTime u : times) {
            if (auto range = FindRecordsInInterval(F, info, t, u)) {
                EXPECT_TRUE(range->Records.First() >= 0 && range->Records.Last() < count) << what;
                EXPECT_LE(range->Records.First(), range->Records.Last()) << what;
            }
        }
    }

    // The first record is needed to derive the trace offsets, so without it the remaining readers
    // are skipped.
    if (!F.ReadRecord(F.RecordPosition(0), record)) {
        ADD_FAILURE() << what << ": first record unreadable after the gate";
        return;
    }
    const TTraceSettings traces = TracesAt(TraceOffsets(measure, record, F.RecordSize()));
    // The flag word is taken once, from the first record, and only when that record holds a full
    // trend head. The phase offsets for every later record come from it, even where a later
    // record's own flags are damaged.
    const std::uint16_t flags0 = record.size() >= TrendHead::Size ? LoadU16(&record[TrendHead::Flags]) : 0;
    // Each record starts from a fresh copy of the settings, so changes a reader makes do not carry
    // over to the next record.
    auto readOne = [&](RecordBytes r) {
        TTraceSettings s = traces;
        TPhaseValues v;
        switch (measure) {
        case MeasureVoltageHarmonics:
        case MeasureCurrentHarmonics: {
            const bool current = measure == MeasureCurrentHarmonics;
            if (current) {
                TCurrentHarmonicPairs pairs{};
                ReadCurrentHarmonicsTrendRecord(r, s, pairs);
            } else {
                ReadTrendRecord(measure, r, s);
            }
            if (auto blocks = HarmonicBlocks(r, current)) {
                std::vector<std::uint16_t> blockFlags;
                for (const auto& b : *blocks) blockFlags.push_back(b.flags);
                THarmonicPhaseValues hv;
                hv.ThreePhase = IsThreePhaseWiring(LoadU16(&r[current ? CurrentHarmonicsHead::Wiring : HarmonicsHead::Wiring]));
                hv.BlockCount = static_cast<std::int16_t>(blockFlags.size());
                if (!current && SetHarmonicPhaseOffsets(blockFlags, hv)) ReadHarmonicPhaseValues(r, hv);
            }
            break;
        }
        case MeasureFlicker:
            ReadFlickerTrendRecord(r, s);
            // The three-phase flag is set only when the whole wiring word lies inside the record.
            v.ThreePhase = r.size() > FlickerHead::Wiring + 1 && IsThreePhaseWiring(LoadU16(&r[FlickerHead::Wiring]));
            if (r.size() > FlickerHead::Mode) SetFlickerPhaseOffsets(LoadU16(&r[FlickerHead::Flags]), r[FlickerHead::Mode], v);
            ReadFlickerPhaseValues(r, v);
            break;
        case MeasureEnergy: ReadEnergyTrendRecord(r, s); break;
        case MeasureEvents: break;
        default:
            ReadTrendRecord(measure, r, s);
            v.ThreePhase = IsThreePhaseWiring(LoadU16(&r[TrendHead::Wiring]));
            if (SetPhaseOffsets(flags0, v)) ReadPhaseValues(measure, r, v);
        }
    };
    // A buffer of 2 × record size + 3 bytes is no whole number of records: with 40-byte records it
    // holds 83 bytes, so a third record straddles each refill. Next returns an empty span at the
    // end.
    RecordBlockReader block(F, 0, count - 1, 2 * F.RecordSize() + 3);
    for (auto r = block.Next(); !r.empty(); r = block.Next()) readOne(r);
    EXPECT_FALSE(block.Failed()) << what;
    // The file forms, at every record and at positions that are no record start.
    for (std::int64_t i = 0; i <= count; ++i) {
        for (std::int64_t position : {static_cast<std::int64_t>(F.RecordPosition(i)), static_cast<std::int64_t>(F.RecordPosition(i)) + 1}) {
            TTraceSettings s = traces;
            TPhaseValues v;
            // OffsetL1 takes the first trace's offset, so the phase reader uses a derived offset
            // rather than the default.
            v.OffsetL1 = traces.Entries[0].Offset;
            THarmonicPhaseValues hv;
            switch (measure) {
            case MeasureFlicker: ReadFlickerTrendRecord(F, position, s), ReadFlickerPhaseValues(F, position, v); break;
            case MeasureEnergy: ReadEnergyTrendRecord(F, position, s); break;
            case MeasureCurrentHarmonics: {
                TCurrentHarmonicPairs pairs{};
                ReadCurrentHarmonicsTrendRecord(F, position, s, pairs);
                break;
            }
            case MeasureVoltageHarmonics: ReadTrendRecord(F, position, s), ReadHarmonicPhaseValues(F, position, hv); break;
            case MeasureEvents: break;
            default: ReadTrendRecord(F, position, s), ReadPhaseValues(F, position, v);
            }
        }
    }
    F.Close();

    // The append checks both ways: either compatible or a reason, never a fault.
    AppendIncompatibility(goodPath, path, measure);
    AppendIncompatibility(path, goodPath, measure);

    // The trend opening and window reading of the measure's view.
    if (const TTrendMember* member = TrendMemberOf(measure)) {
        ScriptedMessages messages;
        // The window runs from just before the first time to just after the last, so the whole
        // file is asked for.
        const TTrendOpening opening = OpenTrendHead(info, *member, info.FirstTime - 1, info.LastTime + 1);
        // A refused opening must have told the user why; the rest of the view checks need a head,
        // so they are skipped.
        if (opening.Fault != TrendOpenFault::None) {
            EXPECT_TRUE(AnyShown(messages)) << what << ": trend opening refused without a message";
            return;
        }
        TDataFile V;
        ASSERT_TRUE(OpenTrendDataFile(V, info, measure)) << what;
        // Every column the layout offers, up to six traces.
        const TTrendLayout& layout = opening.Head.Layout;
        std::vector<std::int32_t> offsets;
        // Column 0 is skipped and zero entries mean no column; at most kTraceCount offsets are
        // taken.
        for (int k = 1; k < kColumnEntries && offsets.size() < kTraceCount; ++k)
            if (layout.Columns.Columns[static_cast<std::size_t>(k)] != 0) offsets.push_back(layout.Columns.Columns[static_cast<std::size_t>(k)]);
        TTraceSettings s = TracesAt(offsets);
        TKeptPlot kept;
        const TWindowValues values = ReadTraceWindow(V, opening.Head.FullWindow, *member, layout, s, kept);
        // At most one period's records are read, and every trace that got values has exactly one
        // value per record read.
        EXPECT_LE(values.RecordsRead(), opening.Head.PeriodRecords) << what;
        for (const TSharedYs& trace : values.Values) {
            if (trace.Size() > 0) {
                EXPECT_EQ(trace.Size(), values.RecordsRead()) << what;
            }
        }
        // A window dragged right to left (its times from the first reading), and one that is no
        // record's start.
        TRecordWindow reversed{opening.Head.FullWindow.LastPos, opening.Head.FullWindow.FirstPos, 0, 0, {}};
        ReadTraceWindow(V, reversed, *member, layout, s, kept);
        // A start one byte after a record's start is no record boundary, so the read must report
        // itself incomplete.
        TRecordWindow odd{opening.Head.FullWindow.FirstPos + 1, opening.Head.FullWindow.LastPos, 0, 0, {}};
        EXPECT_FALSE(ReadTraceWindow(V, odd, *member, layout, s, kept).Complete) << what;
    }
}

// The gate, then (when it accepts) every reader.
void ExpectDataFileReadOrRefused(const std::string& path, const Bytes& bytes, int measure, const std::string& goodPath,
                                 const std::string& what)
{
    // The sink is scoped to the gate, so the readers' sink below starts empty. A refusal must show
    // the corrupted message naming the measure and the path, and an acceptance must show nothing.
    WriteBytes(path, bytes);
    TMeasureFileInfo info;
    bool accepted = false;
    {
        ScriptedMessages messages;
        accepted = ReadMeasureFileInfo(path, measure, info);
        if (!accepted) {
            EXPECT_TRUE(RefusalShown(messages, MeasureName(measure), path)) << what;
            return;
        }
        EXPECT_FALSE(AnyShown(messages)) << what << ": accepted with a message";
    }
    // This fresh sink catches whatever the readers show; only the trend opening checks it.
    ScriptedMessages messages;
    RunRecordReaders(path, measure, info, goodPath, what);
}

// ---------------------------------------------------------------------------------------------
// Samples files.

std::vector<std::pair<std::uint8_t, Bytes>> SamplesFiles()
{
    // Types 4, 6 and 12, each with three records at 10:00:30.50, 10:10:30.50 and 10:20:30.50.
    // Record 1 uses channel set 1 and the others 7, and record 2 has content 2, so the records do
    // not share one shape.
    std::vector<std::pair<std::uint8_t, Bytes>> files;
    for (std::uint8_t type : {4, 6, 12}) {
        std::vector<Bytes> records;
        for (int i = 0; i < 3; ++i) {
            SamplesRecordFields r;
            r.time = Minute(10 * i, 30, 50);
            r.channelSet = static_cast<std::uint8_t>(i == 1 ? 1 : 7);
            r.samplesPerChannel = 3;
            r.content = static_cast<std::uint8_t>(i == 2 ? 2 : 0);
            r.seventhScale = -2;
            r.triggers = {{.type = 1, .channel = 1, .value1 = 207}};
            r.samples = {{1, 2, 3}, {4, 5, 6}};
            records.push_back(SamplesRecord(type, r));
        }
        files.emplace_back(type, SamplesFileBytes(type, records));
    }
    return files;
}

std::vector<Field> SamplesFields(const Bytes& file)
{
    // The header's first byte, the words at 1 and 5, and the file's last four bytes.
    std::vector<Field> fields{{0, 1}, {1, 4}, {5, 4}, {file.size() - 4, 4}};
    // Walk the records by their lengths: each head's length, channel set, samples and content.
    std::size_t at = kSamplesFileHeaderSize;
    // Walking stops at 40 fields or at the first length that is under 8 or overruns the file.
    // After a good length, the record's last four bytes are added too.
    while (at + 4 <= file.size() && fields.size() < 40) {
        const std::uint32_t length = LoadU32(&file[at]);
        for (std::size_t offset : {0, 12, 13, 15, 17, 19}) fields.push_back({at + offset, offset == 0 ? 4 : 2});
        if (length < 8 || at + length > file.size()) break;
        fields.push_back({at + length - 4, 4});
        at += length;
    }
    return fields;
}

void ExpectSamplesFileReadOrRefused(const std::string& path, const Bytes& bytes, const std::string& what)
{
    WriteBytes(path, bytes);
    ScriptedMessages messages;
    // A type of 0 means the file was judged unusable, and that must be shown. The sink is then
    // cleared so the gate check below sees only the gate's own messages.
    const std::uint8_t type = GetSamplesFileType(path);
    if (type == 0) {
        EXPECT_TRUE(AnyShown(messages)) << what;
    }
    messages.Clear();
    TMeasureFileInfo info;
    const bool accepted = ReadMeasureFileInfo(path, MeasureSamples, info);
    if (!accepted) {
        EXPECT_TRUE(RefusalShown(messages, "Voltage Samples", path)) << what;
    }

    // The readers below run whether or not the gate accepted, so they must also cope with files
    // the gate refuses.
    BinaryFile file;
    ASSERT_TRUE(file.Open(path));
    TSamplesRecordHead head;
    std::uint64_t lastAt = 0;
    // A last record head found at all must start inside the file; its time is computed only to
    // exercise the code.
    if (ReadLastSamplesRecordHead(file, head, &lastAt)) {
        EXPECT_LT(lastAt, file.Size()) << what;
        SamplesRecordTime(head, false);
    }

    // Without an index nothing more can be walked. An index holds only whole entries of
    // kSamplesIndexEntrySize bytes.
    auto index = BuildSamplesIndexEntries(path);
    if (!index) return;
    EXPECT_EQ(index->size() % kSamplesIndexEntrySize, 0u) << what;
    TSamplesFileHeader header;
    ASSERT_TRUE(ReadSamplesFileHeader(file, header)) << what;
    const auto entries = static_cast<std::int64_t>(index->size() / kSamplesIndexEntrySize);
    // Entry number `entries` is one past the end, and IndexEntry must refuse it.
    for (std::int64_t n = 0; n <= entries; ++n) {
        auto entry = IndexEntry(*index, n);
        if (n == entries) {
            EXPECT_FALSE(entry) << what;
            break;
        }
        ASSERT_TRUE(entry) << what;
        EXPECT_LT(entry->Offset, file.Size()) << what;
        // A head that cannot be read yields 0, and that record is skipped.
        if (ReadSamplesRecordHead(file, entry->Offset, header.FileType, head) == 0) continue;
        // What a waveform view reads: the head, the trigger table and each channel's samples,
        // within the record's own length.
        Bytes record;
        // The record is read with its own declared length; a read that fails, such as one running
        // past the file's end, skips the record.
        if (!file.ReadAt(entry->Offset, head.Length, record)) continue;
        TTriggerEntries triggers;
        // The trigger table follows the head, so it is read only for types that have one and only
        // when the record holds the whole head.
        if (HasTriggerTable(header.FileType) && record.size() >= SamplesHeadSize(header.FileType))
            ReadTriggerEntries(RecordBytes(record).subspan(SamplesHeadSize(header.FileType)), triggers);
        // These results are discarded; the calls need only return with damaged heads.
        SamplesRecordMinimumLength(head, header.FileType);
        for (int c = 0; c < SamplesChannelCount(head.ChannelSet); ++c) ChannelSamplesOffset(head, header.FileType, c);
        // At most four sample times, however large the damaged count.
        for (int i = 0; i < head.SamplesPerChannel && i < 4; ++i) SampleTimeMs(head, i);
        // The waveform view's reading: a checked record, its channels' values and its triggers.
        if (auto checked = ReadSamplesRecord(file, header, entry->Offset)) {
            EXPECT_LE(checked->Head.Length, file.Size() - entry->Offset) << what;
            for (int c = 0; c < checked->Channels(); ++c)
                EXPECT_EQ(checked->ChannelValues(c).size(), checked->Head.SamplesPerChannel) << what;
            const TRecordTraces traces = BuildRecordTraces(checked->Key(), TWaveformTraceMemory(NewWaveformTraceSettings()));
            FillTriggerGrid(*checked, traces.Settings, traces.Channels);
        }
    }
    // For an accepted file, a time search returns a byte offset into the index: between 0 and the
    // index size, on an entry boundary.
    if (accepted) {
        for (TDateTime t : {info.FirstTime - 1, info.FirstTime, (info.FirstTime + info.LastTime) / 2, info.LastTime, info.LastTime + 1}) {
            const std::int32_t at = FindIndexEntryAtTime(*index, info, t);
            EXPECT_GE(at, 0) << what;
            EXPECT_LE(static_cast<std::size_t>(at), index->size()) << what;
            EXPECT_EQ(static_cast<std::size_t>(at) % kSamplesIndexEntrySize, 0u) << what;
        }
        TWaveformNavigation navigation;
        // An opened navigation covers no entries beyond the index, and after moving to the last
        // entry there must be a current one.
        if (navigation.Open(*index, info, info.FirstTime, info.LastTime)) {
            EXPECT_LE(navigation.FirstEntry() + navigation.Count(), entries) << what;
            navigation.GoToLast();
            EXPECT_TRUE(navigation.CurrentEntry()) << what;
        }
    }
}
}  // namespace

class SurveyRobustness : public ::testing::Test {
protected:
    // The program folders are created before each test inside the temporary program directory
    // `dir`.
    void SetUp() override { CreateProgramFolders(); }
    TempProgDir dir;
};

TEST_F(SurveyRobustness, EveryDataFileKindSurvivesEveryTruncation)
{
    for (const DataKind& kind : DataKinds()) {
        const Bytes good = DataFileBytes(kind.records);
        const std::string goodPath = WriteBytes(dir / "good.dat", good);
        for (std::size_t n = 0; n < good.size(); ++n)
            ExpectDataFileReadOrRefused(dir / "cut.dat", Cut(good, n), kind.measure, goodPath,
                                        kind.name + " cut at " + std::to_string(n));
        // The whole file, and the file with a partial extra record.
        ExpectDataFileReadOrRefused(dir / "cut.dat", good, kind.measure, goodPath, kind.name + " whole");
        // Five bytes of 0xEE give a partial record after the last whole one.
        ExpectDataFileReadOrRefused(dir / "cut.dat", Concat({good, Bytes(5, 0xEE)}), kind.measure, goodPath, kind.name + " tail");
    }
}

TEST_F(SurveyRobustness, EveryDataFileKindSurvivesSeededByteChanges)
{
    for (const DataKind& kind : DataKinds()) {
        const Bytes good = DataFileBytes(kind.records);
        const std::string goodPath = WriteBytes(dir / "good.dat", good);
        const std::vector<Field> fields = DataFields(kind);
        for (unsigned seed = 1; seed <= 400; ++seed) {
            ExpectDataFileReadOrRefused(dir / "bad.dat", Mutated(good, seed), kind.measure, goodPath,
                                        kind.name + " seed " + std::to_string(seed));
            ExpectDataFileReadOrRefused(dir / "bad.dat", Targeted(good, fields, seed), kind.measure, goodPath,
                                        kind.name + " targeted seed " + std::to_string(seed));
        }
    }
}

TEST_F(SurveyRobustness, SamplesFilesSurviveTruncationsAndByteChanges)
{
    for (const auto& [type, good] : SamplesFiles()) {
        const std::string name = "samples type " + std::to_string(type);
        for (std::size_t n = 0; n <= good.size(); ++n)
            ExpectSamplesFileReadOrRefused(dir / "s.tme", Cut(good, n), name + " cut at " + std::to_string(n));
        const std::vector<Field> fields = SamplesFields(good);
        for (unsigned seed = 1; seed <= 1000; ++seed) {
            ExpectSamplesFileReadOrRefused(dir / "s.tme", Mutated(good, seed), name + " seed " + std::to_string(seed));
            ExpectSamplesFileReadOrRefused(dir / "s.tme", Targeted(good, fields, seed), name + " targeted seed " + std::to_string(seed));
        }
    }
}

namespace {
// A survey of the layout whose data files exist beside it; the text is read with each upgrade
// and its data files are found and passed through the gate.
void ExpectSurveyReadOrRefused(const std::string& folder, const Bytes& text, const std::string& what)
{
    // The text is rewritten before each upgrade mode, because an upgrade may rewrite the file.
    const std::string path = folder + "s.orv";
    for (SurveyUpgrade upgrade : {SurveyUpgrade::None, SurveyUpgrade::Full, SurveyUpgrade::Short, SurveyUpgrade::TenLineStep}) {
        WriteBytes(path, text);
        ScriptedMessages messages;
        auto lines = OpenSurveyFile(path, upgrade);
        // Only an upgrade of a file that passed the header check may rewrite it.
        if (!lines || upgrade == SurveyUpgrade::None) {
            EXPECT_EQ(ReadWholeFile(path), text) << what;
        }
        if (!lines) {
            EXPECT_TRUE(AnyShown(messages)) << what;
            continue;
        }
        ReadSurveyInfo(*lines);
        InfoLineIndex(*lines);
        // Slots 0 and kMeasureSlots + 1 lie outside the measure slots, so out-of-range lookups are
        // tried too; results are ignored.
        for (int k = 0; k <= kMeasureSlots + 1; ++k) DataFileLine(*lines, k);
        // Each data file the survey leads to must be accepted by the gate or refused with a
        // message.
        for (int k = 1; k <= kMeasureCount; ++k) {
            auto data = FindSurveyDataFile(path, *lines, k);
            if (!data) continue;
            TMeasureFileInfo info;
            messages.Clear();
            if (!ReadMeasureFileInfo(*data, k, info)) {
                EXPECT_TRUE(AnyShown(messages)) << what;
            }
        }
    }
}
}  // namespace

TEST_F(SurveyRobustness, SurveyFilesOfEachLayoutSurviveTruncationsAndByteChanges)
{
    // Each measure slot maps to a file name; a layout lists only the slots it can hold.
    const std::string folder = dir / "survey/";
    std::filesystem::create_directories(folder);
    const std::map<int, std::string> names{{1, "s.vme"}, {5, "s.fle"}, {6, "s.ale"}, {8, "s.tme"}, {10, "s.ene"}};
    // The data files are voltage, flicker, events, samples type 4 and energy per phase, taken from
    // DataKinds by position.
    WriteDataFile(folder + "s.vme", DataKinds()[0].records);
    WriteDataFile(folder + "s.fle", DataKinds()[6].records);
    WriteDataFile(folder + "s.ale", DataKinds()[8].records);
    WriteBytes(folder + "s.tme", SamplesFiles()[0].second);
    WriteDataFile(folder + "s.ene", DataKinds()[12].records);
    for (int layout : {10, 13, 18}) {
        std::map<int, std::string> files;
        for (const auto& [k, name] : names)
            if (k <= (layout == 10 ? 6 : layout == 13 ? 9 : 14)) files[k] = name;
        const std::string written = WriteSurveyFile(dir / "proto.orv", {.layout = layout, .dataFiles = files});
        const Bytes good = *ReadWholeFile(written);
        const std::string name = std::to_string(layout) + "-line survey";
        for (std::size_t n = 0; n <= good.size(); ++n) ExpectSurveyReadOrRefused(folder, Cut(good, n), name + " cut at " + std::to_string(n));
        // Survey text gets only random changes, with no targeted fields.
        for (unsigned seed = 1; seed <= 300; ++seed) ExpectSurveyReadOrRefused(folder, Mutated(good, seed), name + " seed " + std::to_string(seed));
    }
    // Reading never changes a data file.
    EXPECT_EQ(ReadWholeFile(folder + "s.vme"), DataFileBytes(DataKinds()[0].records));
    EXPECT_EQ(ReadWholeFile(folder + "s.ene"), DataFileBytes(DataKinds()[12].records));
    EXPECT_EQ(ReadWholeFile(folder + "s.tme"), SamplesFiles()[0].second);
}

namespace {
// Appends the received temporary files of `mask` to a sound survey in `folder` + "existing/".
void ExpectAppendKeepsTheSurvey(const std::string& folder, std::uint16_t mask, const std::string& what);

// Drive A shows the disk folders in turn; the last stays in.
class FolderDrive : public TDriveAccess {
public:
    // Disk numbers count from 1: disk 1 shows the first folder, and any number past the last shows
    // the last folder. With two folders, disk 5 shows the second. The drive letter is ignored.
    std::vector<std::string> disks;
    std::optional<std::string> DiskFolder(char, int disk) override
    {
        return disks[static_cast<std::size_t>(std::min<int>(disk, static_cast<int>(disks.size())) - 1)];
    }
};

// The whole disk loop, each showing stepped to its end; the loop ends with a message and a
// received measure's temporary file holds what the header announced.
void ExpectDisksReadOrRefused(FolderDrive& drive, const std::string& folder, const std::string& what)
{
    // Earlier temporary files are removed so the checks see only what this read writes.
    DeleteTempFiles();
    AnsweringMessages messages;
    TFloppyReader reader('A', drive);
    std::uint16_t mask = 0;
    bool runaway = false;
    // The callback steps the reader until Step returns false. After 10,000 steps it aborts and
    // marks the case as a hang.
    const bool ok = ReadArchiveDisks(reader, [&] {
        int steps = 0;
        while (reader.Step()) {
            if (++steps > 10000) {
                runaway = true;
                reader.Abort();
            }
        }
    }, mask);
    // On failure, every text shown is printed to help find the looping prompt.
    EXPECT_FALSE(runaway || messages.runaway) << what << ": the reader did not end " << ::testing::PrintToString(messages.Texts());
    // Success and refusal alike must end with a message.
    EXPECT_TRUE(AnyShown(messages)) << what;
    if (ok) {
        EXPECT_TRUE(messages.Shown("Copy completed successfully.")) << what;
        // Only archive measure bits may be set. Bit k − 1 stands for measure k, and each set bit
        // needs its temporary file.
        EXPECT_EQ(mask & ~kArchiveMeasureBits, 0) << what;
        for (int k = 1; k <= kMeasureCount; ++k)
            if (mask & (1u << (k - 1))) {
                EXPECT_TRUE(std::filesystem::exists(TempFileName(k))) << what << " measure " << k;
            }
        // What was received from damaged disks must not spoil a survey it is appended to.
        ExpectAppendKeepsTheSurvey(folder, mask, what);
    }
}
}  // namespace

TEST_F(SurveyRobustness, FloppyDisksSurviveDamagedHeadersAndParts)
{
    // The voltage file is split into halves across the two disks, and the events file lies whole
    // on the second. The nine sizes are indexed by measure number minus one, so the voltage size
    // is at 0 and the events size at 5.
    const Bytes vm = DataFileBytes(DataKinds()[0].records);
    const Bytes al = DataFileBytes(DataKinds()[8].records);
    const std::size_t split = vm.size() / 2;
    const Bytes vm1 = Cut(vm, split), vm2(vm.begin() + static_cast<std::ptrdiff_t>(split), vm.end());
    const auto sizes = std::array<std::uint32_t, 9>{static_cast<std::uint32_t>(vm.size()), 0, 0, 0, 0, static_cast<std::uint32_t>(al.size())};
    const Bytes header = ArchiveHeaderBytes(0x21, 2, sizes);
    // Two leading 2-byte words, then the nine 4-byte sizes at 4 + 4k.
    std::vector<Field> headerFields{{0, 2}, {2, 2}};
    for (std::size_t k = 0; k < 9; ++k) headerFields.push_back({4 + 4 * k, 4});

    FolderDrive drive;
    drive.disks = {dir / "disk1/", dir / "disk2/"};
    // Both disk folders are cleared first so no earlier case leaves files behind. Disk 1 holds the
    // header and the voltage file's first half; disk 2 holds the second half and the events file.
    auto writeDisks = [&](const Bytes& head, const Bytes& part1, const Bytes& part2) {
        std::filesystem::remove_all(drive.disks[0]);
        std::filesystem::remove_all(drive.disks[1]);
        WriteArchiveDisk(drive.disks[0], {{1, 1, 2, part1}}, head);
        WriteArchiveDisk(drive.disks[1], {{1, 2, 2, part2}, {6, 1, 1, al}});
    };
    writeDisks(header, vm1, vm2);
    // The survey of the day before had 2 voltage records and 1 event; the disks bring 3 of each.
    ExpectDisksReadOrRefused(drive, dir.Path(), "sound disks");
    {
        // The sound disks' records were appended to the survey of the day before.
        ScriptedMessages messages;
        TMeasureFileInfo info;
        ASSERT_TRUE(ReadMeasureFileInfo(dir / "existing/old.vme", MeasureVoltage, info));
        EXPECT_EQ(info.RecordCount, 2 + 3);
        ASSERT_TRUE(ReadMeasureFileInfo(dir / "existing/old.ale", MeasureEvents, info));
        EXPECT_EQ(info.RecordCount, 1 + 3);
    }

    // Every cut of the header, then the whole header plus one zero byte.
    for (std::size_t n = 0; n <= header.size() + 1; ++n) {
        Bytes head = n <= header.size() ? Cut(header, n) : Concat({header, Bytes(1, 0)});
        writeDisks(head, vm1, vm2);
        ExpectDisksReadOrRefused(drive, dir.Path(), "header cut at " + std::to_string(n));
    }
    // Cuts step by 7. An `n` past the first half's length pads it with bytes of 1 up to `n`, while
    // the second half is then used whole.
    for (std::size_t n = 0; n <= vm1.size() + 3; n += 7) {
        Bytes part = n <= vm1.size() ? Cut(vm1, n) : Concat({vm1, Bytes(n - vm1.size(), 1)});
        writeDisks(header, part, vm2);
        ExpectDisksReadOrRefused(drive, dir.Path(), "first part cut at " + std::to_string(n));
        writeDisks(header, vm1, n <= vm2.size() ? Cut(vm2, n) : vm2);
        ExpectDisksReadOrRefused(drive, dir.Path(), "second part cut at " + std::to_string(n));
    }
    // Each of 300 seeds damages the header twice: once at random and once at its count and size
    // fields.
    for (unsigned seed = 1; seed <= 300; ++seed) {
        writeDisks(Mutated(header, seed), vm1, vm2);
        ExpectDisksReadOrRefused(drive, dir.Path(), "header seed " + std::to_string(seed));
        writeDisks(Targeted(header, headerFields, seed), vm1, vm2);
        ExpectDisksReadOrRefused(drive, dir.Path(), "header targeted seed " + std::to_string(seed));
    }
}

namespace {
// The repository's bytes and the fields its targeted changes may hit.
struct RepositoryCase {
    Bytes bytes;
    std::vector<Field> fields;
};

// Sections are keyed by measure. Samples are added only with more than 8 table entries and energy
// only with more than 9, so 6 entries give voltage and events, 9 add samples, and 14 add energy.
RepositoryCase SoundRepository(int tableEntries)
{
    std::map<int, Bytes> sections;
    // Received data an hour after the survey's own records, so that it may be appended.
    std::vector<Bytes> voltage;
    for (int i = 0; i < 3; ++i) {
        // Three voltage records at 11:00:00, 11:10:05 and 11:20:10, with values only in the first
        // phase.
        TrendRecordFields r{.time = Minute(60 + 10 * i, 5 * i), .period = 10, .flags = 2 | 4 | 8 | 16};
        r.phases = {{.values = {229, 230, 231}}, {}, {}};
        voltage.push_back(TrendRecord(1, r));
    }
    sections[1] = DataFileBytes(voltage);
    sections[6] = DataFileBytes({EventRecord({.time = Minute(61, 2, 3)}), EventRecord({.time = Minute(62, 2, 3)})});
    if (tableEntries > 8) {
        SamplesRecordFields r;
        r.time = Minute(61, 0, 10);
        const Bytes a = SamplesRecord(4, r);
        r.time = Minute(63, 0, 10);
        sections[8] = SamplesFileBytes(4, {a, SamplesRecord(4, r)});
    }
    if (tableEntries > 9) sections[10] = DataFileBytes({EnergyRecord({.time = Minute(75)}), EnergyRecord({.time = Minute(90)})});
    RepositoryCase c{RepositoryBytes(tableEntries, sections), {}};
    // Each table entry is a 4-byte word at the start.
    for (int k = 0; k < tableEntries; ++k) c.fields.push_back({static_cast<std::size_t>(4 * k), 4});
    for (const auto& [measure, section] : sections) {
        // A samples section gets the same header and tail fields as SamplesFields; other sections
        // get their header words and a few fields near their first record.
        const std::size_t at = RepositorySectionOffset(tableEntries, sections, measure);
        if (measure == MeasureSamples) {
            c.fields.insert(c.fields.end(), {{at, 1}, {at + 1, 4}, {at + 5, 4}, {at + 9, 4}, {at + section.size() - 4, 4}});
        } else {
            c.fields.insert(c.fields.end(), {{at, 4}, {at + 4, 4}, {at + 8, 2}, {at + 10, 1}, {at + 8 + 16, 2}});
        }
    }
    return c;
}

FixtureStamp DayBefore(FixtureStamp s)
{
    // Only the day moves back; the time of day is kept.
    --s.day;
    return s;
}

// Writes a survey of voltage, events and samples files from the day before the received data.
std::string WriteExistingSurvey(const std::string& folder)
{
    // The survey is rebuilt from nothing each time, so earlier appends never accumulate. It holds
    // two voltage records at 10:00 and 10:10, one event at 10:01 and one samples record at 10:02,
    // a day before the received data, and the returned path is the written survey file.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::vector<Bytes> voltage;
    for (int i = 0; i < 2; ++i) {
        TrendRecordFields r{.time = DayBefore(Minute(10 * i)), .period = 10, .flags = 2 | 4 | 8 | 16};
        r.phases = {{}, {}, {}};
        voltage.push_back(TrendRecord(1, r));
    }
    WriteDataFile(folder + "old.vme", voltage);
    WriteDataFile(folder + "old.ale", {EventRecord({.time = DayBefore(Minute(1))})});
    SamplesRecordFields r;
    r.time = DayBefore(Minute(2));
    WriteBytes(folder + "old.tme", SamplesFileBytes(4, {SamplesRecord(4, r)}));
    return WriteSurveyFile(folder + "old.orv", {.dataFiles = {{1, "old.vme"}, {6, "old.ale"}, {8, "old.tme"}}});
}

// Import into the temporary data folder: refused with the message and nothing written, or every
// received measure's temporary file written. Every few cases the received data are then saved
// as a new survey and appended to an existing one, whose own records must survive.
void ExpectRepositoryReadOrRefused(const std::string& folder, const Bytes& bytes, bool store, const std::string& what)
{
    // Temporary files are removed first so a refusal can be checked for having written none.
    DeleteTempFiles();
    const std::string path = WriteBytes(folder + "r.rpy", bytes);
    AnsweringMessages messages;
    auto mask = ImportRepository(path);
    if (!mask) {
        EXPECT_TRUE(messages.Shown(std::string(kInvalidRepositoryMessage))) << what;
        for (int k = 1; k <= kMeasureCount; ++k) EXPECT_FALSE(std::filesystem::exists(TempFileName(k))) << what << " measure " << k;
        return;
    }
    // Bit k − 1 of the mask stands for measure k, and each set bit needs its temporary file.
    for (int k = 1; k <= kMeasureCount; ++k)
        if (*mask & (1u << (k - 1))) {
            EXPECT_TRUE(std::filesystem::exists(TempFileName(k))) << what << " measure " << k;
        }
    // Appending is slow, so only cases chosen by `store` that received something go on to it.
    if (store && *mask != 0) ExpectAppendKeepsTheSurvey(folder, *mask, what);
}

void ExpectAppendKeepsTheSurvey(const std::string& folder, std::uint16_t mask, const std::string& what)
{
    // The data files are snapshotted before the append. Their records, the bytes after each
    // header, must be unchanged afterwards, while the header may change and the file may grow.
    AnsweringMessages messages;
    // Onto an existing survey: its data files keep their records, whatever was received.
    const std::string surveyFolder = folder + "existing/";
    const std::string surveyPath = WriteExistingSurvey(surveyFolder);
    std::map<std::string, Bytes> before;
    for (const char* name : {"old.vme", "old.ale", "old.tme"}) before[name] = *ReadWholeFile(surveyFolder + name);
    // The survey is opened with the ten-line-step upgrade, as the append expects its lines from an
    // opened survey.
    auto lines = OpenSurveyFile(surveyPath, SurveyUpgrade::TenLineStep);
    ASSERT_TRUE(lines) << what;
    messages.Clear();
    AppendToSurvey(surveyPath, *lines, mask);
    for (const auto& [name, old] : before) {
        const Bytes now = ReadWholeFile(surveyFolder + name).value_or(Bytes{});
        const std::size_t headerSize = name == "old.tme" ? kSamplesFileHeaderSize : kDataFileHeaderSize;
        ASSERT_GE(now.size(), old.size()) << what << " " << name;
        EXPECT_TRUE(std::equal(old.begin() + static_cast<std::ptrdiff_t>(headerSize), old.end(),
                               now.begin() + static_cast<std::ptrdiff_t>(headerSize)))
            << what << ": the records of " << name << " were changed";
        // The survey's files stay readable after whatever was appended.
        const int measure = name == "old.vme" ? 1 : name == "old.ale" ? 6 : 8;
        ScriptedMessages gate;
        TMeasureFileInfo info;
        // The message texts printed on failure are those the append showed.
        EXPECT_TRUE(ReadMeasureFileInfo(surveyFolder + name, measure, info)) << what << ": " << name << " no longer opens "
                                                                           << ::testing::PrintToString(messages.Texts());
    }
    // As a new survey, when the received data are still there.
    bool any = false;
    // A new survey is created only when some received temporary file still exists.
    for (int k = 1; k <= kMeasureCount; ++k) any = any || std::filesystem::exists(TempFileName(k));
    if (any) CreateSurvey(folder + "new/n.orv", mask, {"d", "s", "o"});
}
}  // namespace

TEST_F(SurveyRobustness, RepositoryFilesSurviveTruncationsAndByteChanges)
{
    const std::string folder = dir / "repo/";
    std::filesystem::create_directories(folder + "new/");
    for (int entries : {6, 9, 14}) {
        const RepositoryCase good = SoundRepository(entries);
        const std::string name = std::to_string(entries) + "-entry repository";
        ExpectRepositoryReadOrRefused(folder, good.bytes, true, name + " sound");
        {
            // The sound file's records were appended to the survey of the day before.
            ScriptedMessages messages;
            TMeasureFileInfo info;
            ASSERT_TRUE(ReadMeasureFileInfo(folder + "existing/old.vme", MeasureVoltage, info)) << name;
            EXPECT_EQ(info.RecordCount, 2 + 3) << name;
            ASSERT_TRUE(ReadMeasureFileInfo(folder + "existing/old.tme", MeasureSamples, info)) << name;
            EXPECT_EQ(info.RecordCount, entries > 8 ? 1 + 2 : 1) << name;
        }
        // Cuts stop short of the whole file, and every 16th cut also runs the append.
        for (std::size_t n = 0; n < good.bytes.size(); ++n)
            ExpectRepositoryReadOrRefused(folder, Cut(good.bytes, n), n % 16 == 0, name + " cut at " + std::to_string(n));
        for (unsigned seed = 1; seed <= 400; ++seed) {
            // One seed in four appends after a random change and another one in four after a
            // targeted change, so appends come from both.
            ExpectRepositoryReadOrRefused(folder, Mutated(good.bytes, seed), seed % 4 == 0, name + " seed " + std::to_string(seed));
            ExpectRepositoryReadOrRefused(folder, Targeted(good.bytes, good.fields, seed), seed % 4 == 1,
                                          name + " targeted seed " + std::to_string(seed));
        }
    }
}
