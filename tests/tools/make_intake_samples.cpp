// Writes archives for trying the intake roads by hand:
//   orv_make_intake_samples <folder>
// copies/disk 1 to disk 3: a floppy set of three hours of voltage, each disk copied into a folder
// of its own, as "Read Archives from floppy" reads them where no removable volume is mounted;
// feeder.rpy: a repository of the same hours, for "Import Archives from repository"; cut.rpy: that
// repository cut inside a record, and table.rpy: one whose offset table points past its end (each
// "Invalid repository file.").
#include "fixtures/archive_fixture.h"
#include "survey/records.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace {
// Three-phase voltage, one record a minute from 08:00, swinging slowly.
std::vector<Bytes> VoltageRecords(int count)
{
    std::vector<Bytes> records;
    for (int i = 0; i < count; ++i) {
        TrendRecordFields r;
        r.time.hour = 8 + i / 60;
        r.time.minute = i % 60;
        const float swing = static_cast<float>(6 * std::sin(i / 9.0));
        for (int p = 0; p < 3; ++p) r.phases.push_back({.values = {224 + swing + p, 230 + swing + p, 236 + swing + p}});
        records.push_back(TrendRecord(MeasureVoltage, r));
    }
    return records;
}
}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const std::string folder = std::string(argv[1]) + "/";
    const Bytes file = DataFileBytes(VoltageRecords(180));
    const Bytes header = ArchiveHeaderBytes(0x01, 3, {static_cast<std::uint32_t>(file.size())});
    for (const ArchivePart& part : ArchiveParts(1, file, 3))
        WriteArchiveDisk(folder + "copies/disk " + std::to_string(part.part), {part},
                         part.part == 1 ? std::optional(header) : std::nullopt, true);
    const Bytes repository = RepositoryBytes(9, {{1, file}});
    WriteBytes(folder + "feeder.rpy", repository);
    WriteBytes(folder + "cut.rpy", Bytes(repository.begin(), repository.end() - 50));
    WriteBytes(folder + "table.rpy", RepositoryBytes(9, {{1, file}}, {{1, static_cast<std::uint32_t>(repository.size() + 100)}}));
    std::printf("%scopies/, %sfeeder.rpy, cut.rpy, table.rpy\n", folder.c_str(), folder.c_str());
    return 0;
}
