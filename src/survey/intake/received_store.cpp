// Save wizard engine: settling a stopped save, the questions, and the plan of each save.
#include "survey/intake/received_store.h"

#include "platform/file_io.h"
#include "platform/messages.h"
#include "survey/intake/append_checks.h"
#include "survey/intake/temp_file_ops.h"
#include "survey/text_tables.h"

#include <filesystem>
#include <strings.h>
#include <vector>

namespace {
bool InMask(std::uint16_t mask, int k) { return k <= kMeasureCount && (mask & (1u << (k - 1))); }

std::string DefaultDataFile(const std::string& surveyPath, int k) { return ChangeFileExt(surveyPath, DataFileExt(k)); }

bool SameFile(const std::string& a, const std::string& b)
{
    std::error_code ec;
    return std::filesystem::equivalent(a, b, ec);
}

// The measure other than `except` whose line names `file`, or 0.
int OwnerOf(const std::string& path, const SurveyLines& lines, const std::string& file, int except = 0)
{
    for (int j = 1; j <= DataLineCount(lines); ++j) {
        if (j == except) continue;
        auto named = FindSurveyDataFile(path, lines, j);
        if (named && SameFile(*named, file)) return j;
    }
    return 0;
}
}  // namespace

std::string DataFileExt(int measure) { return std::string(DataFileExts.at(static_cast<std::size_t>(measure))); }

std::string SurveyPathFor(const std::string& typedPath)
{
    return strcasecmp(ExtractFileExt(typedPath).c_str(), ".orv") == 0 ? typedPath : ChangeFileExt(typedPath, ".orv");
}

std::optional<TSurveySave> PlanCreateSurvey(const std::string& path, std::uint16_t mask, const TSurveyInfo& info)
{
    if (SettleInterruptedSave(path) == SettleResult::Failed) return std::nullopt;
    std::array<std::string, kMeasureSlots> names{};
    std::vector<TStoredFile> files;
    for (int k = 1; k <= kMeasureCount; ++k) {
        if (!InMask(mask, k)) continue;
        files.push_back({k, DefaultDataFile(path, k), false});
        names[static_cast<std::size_t>(k - 1)] = ExtractFileName(files.back().destination);
    }
    // A data file of the new name may hold another survey's records. Those of the survey being
    // replaced (the user agreed to replace it) go without a second question.
    const auto replaced = LoadSurveyLines(path);
    for (const auto& f : files) {
        auto taken = FindFileNoCase(ExtractFilePath(f.destination).empty() ? "./" : ExtractFilePath(f.destination),
                                    ExtractFileName(f.destination));
        if (!taken) continue;
        if (replaced && SurveyHeaderValid(*replaced) && OwnerOf(path, *replaced, *taken) != 0) continue;
        if (ShowMessage("The data file " + ExtractFileName(*taken) + " already exists.\nDo you want to replace it?",
                        MsgType::Warning, MbYesNo) != MbYes)
            return std::nullopt;
    }
    return TSurveySave(path, NewSurveyLines(names, info), std::move(files));
}

std::optional<TSurveySave> PlanAppendToSurvey(const std::string& path, SurveyLines& lines, std::uint16_t mask)
{
    switch (SettleInterruptedSave(path)) {
    case SettleResult::Failed: return std::nullopt;
    case SettleResult::SurveyChanged: {
        // The lines chosen were those the stopped save wrote; the survey has its former ones again.
        auto former = LoadSurveyLines(path);
        if (!former || !SurveyHeaderValid(*former)) {
            ShowError(std::string(kInvalidSurveyMessage));
            return std::nullopt;
        }
        lines = std::move(*former);
        break;
    }
    case SettleResult::Nothing: break;
    }
    const std::string folder = ExtractFilePath(path).empty() ? "./" : ExtractFilePath(path);
    std::vector<TStoredFile> files;
    for (int k = 1; k <= kMeasureCount; ++k) {
        if (!InMask(mask, k)) continue;
        // The file checked is the file appended to: the one the survey names, else a file of the
        // survey's own name for the measure.
        auto existing = FindSurveyDataFile(path, lines, k);
        if (!existing) existing = FindFileNoCase(folder, ExtractFileName(DefaultDataFile(path, k)));
        // Records of two measures in one file would be lost to both.
        if (const int owner = existing ? OwnerOf(path, lines, *existing, k) : 0) {
            ShowError("Unable to append the " + std::string(MeasureName(k)) + " data: " + ExtractFileName(*existing) +
                      " is the " + std::string(MeasureName(owner)) + " data file.");
            return std::nullopt;
        }
        if (existing && !CheckAppendCompatible(*existing, TempFileName(k), k)) {
            if (ShowMessage("Skip this file and continue ?", MsgType::Error, MbYesNo) != MbYes) return std::nullopt;
            continue;
        }
        files.push_back({k, existing.value_or(DefaultDataFile(path, k)), existing.has_value()});
    }
    if (files.empty()) {
        ShowMessage("All the files have been skipped.", MsgType::Error, MbOk);
        return std::nullopt;
    }
    SurveyLines updated = lines;
    // A 13-line survey has no line for energy (its line 10 is the description).
    for (const auto& f : files) {
        if (f.measure > DataLineCount(updated)) {
            // Saved with the data files, not before them.
            UpgradeToCurrentLayout(updated);
            break;
        }
    }
    for (const auto& f : files) SetDataFileLine(updated, f.measure, ExtractFileName(f.destination));
    return TSurveySave(path, std::move(updated), std::move(files));
}

bool CreateSurvey(const std::string& path, std::uint16_t mask, const TSurveyInfo& info)
{
    auto save = PlanCreateSurvey(path, mask, info);
    return save && save->Run();
}

bool AppendToSurvey(const std::string& path, SurveyLines& lines, std::uint16_t mask)
{
    auto save = PlanAppendToSurvey(path, lines, mask);
    if (!save || !save->Run()) return false;
    lines = save->Lines();
    return true;
}
