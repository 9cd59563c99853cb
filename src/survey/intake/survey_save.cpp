// The steps of a save of received data, and the settling of a save that was stopped.
#include "survey/intake/survey_save.h"

#include "platform/file_io.h"
#include "platform/messages.h"
#include "survey/data_append.h"
#include "survey/intake/samples_append.h"
#include "survey/intake/temp_file_ops.h"
#include "survey/text_tables.h"

#include <filesystem>
#include <optional>

namespace {
constexpr std::string_view kKeptTarget = "K", kNewTarget = "N";

std::string Staged(const std::string& path) { return path + ".new"; }
std::string Former(const std::string& path) { return path + ".old"; }
std::string ListOf(const std::string& surveyPath) { return surveyPath + ".saving"; }

std::string DataFileFailure(int measure, const std::string& path)
{
    return "Unable to save the " + std::string(MeasureName(measure)) + " data file " + path;
}

// The failed work, the system's reason when there is one, and what becomes of the received data.
std::string Failure(const std::string& what)
{
    const std::string reason = WriteFailureReason();
    return what + (reason.empty() ? "" : ": " + reason) + ". The received data are kept.";
}

// A second name for the file's contents, so that the file taking its place loses nothing until
// the save stands.
bool KeepFormer(const std::string& path)
{
    const std::string former = Former(path);
    std::error_code ec;
    std::filesystem::create_hard_link(path, former, ec);
    if (!ec) return true;
    // Where files take no second name (vfat), a copy, whole before it is named so.
    const std::string copy = former + ".part";
    if (CopyDataFile(path, copy) && RenameFile(copy, former)) return true;
    DeleteFile(copy);
    return false;
}

// The list of a save's targets: per target a mark (kept: it had former contents) and its path,
// each ended by a zero byte, since a path may hold any other byte.
struct ListedTarget {
    std::string path;
    bool kept = false;
};

bool WriteTargetList(const std::string& listPath, const std::vector<ListedTarget>& targets)
{
    std::string text;
    for (const auto& t : targets) {
        text += t.kept ? kKeptTarget : kNewTarget;
        text += t.path;
        text += '\0';
    }
    return WriteFileAtomic(listPath, text);
}

// The list as written, the survey last; nothing when it cannot be read whole or is damaged, since
// undoing only part of a save would leave a mix.
std::optional<std::vector<ListedTarget>> ReadTargetList(const std::string& listPath, const std::string& surveyPath)
{
    const std::optional<Bytes> bytes = ReadWholeFile(listPath);
    if (!bytes || bytes->empty() || bytes->back() != 0) return std::nullopt;
    std::vector<ListedTarget> targets;
    std::string entry;
    for (std::uint8_t b : *bytes) {
        if (b != 0) {
            entry += static_cast<char>(b);
            continue;
        }
        const std::string mark = entry.substr(0, 1);
        if (entry.size() < 2 || (mark != kKeptTarget && mark != kNewTarget)) return std::nullopt;
        targets.push_back({entry.substr(1), mark == kKeptTarget});
        entry.clear();
    }
    if (targets.back().path != surveyPath) return std::nullopt;
    return targets;
}

// Gives a target its former contents back, or removes a target that had none. True when nothing
// stood in the way; `changed` tells whether the target was touched.
bool PutBack(const std::string& path, bool kept, bool& changed)
{
    changed = false;
    const std::string former = Former(path);
    if (!kept) {
        if (!FileExists(path)) return true;
        changed = true;
        return DeleteFile(path);
    }
    // No second name: the save never came to this target.
    if (!FileExists(former)) return true;
    if (!RenameFile(former, path)) return false;
    changed = true;
    // Stopped between the second name and the new file's arrival, both names are one file and
    // the rename leaves them.
    if (FileExists(former)) DeleteFile(former);
    return true;
}

// The pieces a save leaves beside a file, longest first: the list's, a staged file's and a copied
// former contents' temporary files, a staged file, the former contents, a saved file's temporary
// file.
constexpr std::string_view kPieceSuffixes[] = {".saving.part", ".new.part", ".old.part", ".new", ".old", ".part"};

struct Piece {
    std::string path;
    std::string target;  // the file it belongs to
    std::string_view suffix;
};

// The pieces beside the survey and the data files it names or could name.
std::vector<Piece> PiecesOf(const std::string& surveyPath)
{
    std::vector<std::string> names{ExtractFileName(surveyPath)};
    const auto lines = LoadSurveyLines(surveyPath);
    for (int k = 1; k <= kMeasureCount; ++k) {
        names.push_back(ExtractFileName(ChangeFileExt(surveyPath, std::string(DataFileExts[static_cast<std::size_t>(k)]))));
        if (lines && k <= DataLineCount(*lines)) names.push_back(DataFileLine(*lines, k));
    }
    const std::string folder = ExtractFilePath(surveyPath).empty() ? "./" : ExtractFilePath(surveyPath);
    std::vector<Piece> pieces;
    for (const std::string& file : ListFiles(folder, "*")) {
        for (std::string_view suffix : kPieceSuffixes) {
            if (file.size() <= suffix.size() || !file.ends_with(suffix)) continue;
            const std::string target = file.substr(0, file.size() - suffix.size());
            for (const auto& name : names) {
                if (!name.empty() && EqualNoCase(name, target)) {
                    pieces.push_back({WithTrailingSlash(folder) + file, WithTrailingSlash(folder) + target, suffix});
                    break;
                }
            }
            break;
        }
    }
    return pieces;
}

// Removes the pieces no list accounts for. Former contents beside files still waiting to be
// placed come from a save that replaced files without a list (an earlier version's): they go
// back; otherwise the save stood and they go. A former contents that cannot go back stays.
void RemovePieces(const std::string& surveyPath)
{
    const std::vector<Piece> pieces = PiecesOf(surveyPath);
    bool placing = false;
    for (const auto& p : pieces) placing |= p.suffix == ".new";
    for (const auto& p : pieces) {
        bool changed = false;
        if (p.suffix == ".old" && placing && !PutBack(p.target, true, changed)) continue;
        if (FileExists(p.path)) DeleteFile(p.path);
    }
}

struct Settling {
    bool surveyChanged = false;
    bool failed = false;
    bool damagedList = false;
};

Settling Settle(const std::string& surveyPath)
{
    Settling result;
    const std::string list = ListOf(surveyPath);
    if (FileExists(list)) {
        const auto targets = ReadTargetList(list, surveyPath);
        if (!targets) {
            result.failed = true;
            result.damagedList = true;
            return result;
        }
        for (auto t = targets->rbegin(); t != targets->rend(); ++t) {
            bool changed = false;
            if (!PutBack(t->path, t->kept, changed)) {
                result.failed = true;
                return result;
            }
            if (changed && t->path == surveyPath) result.surveyChanged = true;
        }
        DeleteFile(list);
    }
    RemovePieces(surveyPath);
    return result;
}
}  // namespace

SettleResult SettleInterruptedSave(const std::string& surveyPath)
{
    ForgetWriteFailure();
    const Settling settled = Settle(surveyPath);
    if (settled.failed) {
        // A damaged list names no files to put back: the files stay as they are for the user.
        const std::string why = settled.damagedList ? " (the list of an unfinished save, " + ListOf(surveyPath) + ", is damaged)" : "";
        ShowError(Failure(std::string(kSurveySaveFailedMessage) + surveyPath + why));
        return SettleResult::Failed;
    }
    return settled.surveyChanged ? SettleResult::SurveyChanged : SettleResult::Nothing;
}

TSurveySave::TSurveySave(std::string surveyPath, SurveyLines lines, std::vector<TStoredFile> files)
    : surveyPath_(std::move(surveyPath)), lines_(std::move(lines)), files_(std::move(files))
{
}

bool TSurveySave::Step()
{
    if (ended_) return false;
    ForgetWriteFailure();
    const std::size_t n = files_.size();
    const std::size_t step = static_cast<std::size_t>(step_++);
    const std::string surveyFailure = std::string(kSurveySaveFailedMessage) + surveyPath_;
    if (step < n) {
        if (!Stage(files_[step])) return Fail(DataFileFailure(files_[step].measure, files_[step].destination));
    } else if (step == n) {
        if (!WriteList()) return Fail(surveyFailure);
    } else if (step <= 2 * n) {
        const std::size_t i = step - n - 1;
        if (!Place(i)) return Fail(DataFileFailure(files_[i].measure, files_[i].destination));
    } else if (step == 2 * n + 1) {
        if (!SaveSurvey()) return Fail(surveyFailure);
    } else if (step == 2 * n + 2) {
        // The save stands once its list is gone.
        if (!DeleteFile(ListOf(surveyPath_))) return Fail(surveyFailure);
    } else {
        Tidy();
        saved_ = true;
        ended_ = true;
        return false;
    }
    return true;
}

bool TSurveySave::Run()
{
    while (Step()) {
    }
    return saved_;
}

bool TSurveySave::Stage(const TStoredFile& file)
{
    const std::string temp = TempFileName(file.measure);
    const std::string staged = Staged(file.destination);
    if (!file.append) return CopyDataFile(temp, staged);
    if (!CopyDataFile(file.destination, staged)) return false;
    const AppendResult result = file.measure == MeasureSamples ? AppendSamplesFile(temp, staged)
                                                               : AppendDataFile(temp, staged, file.measure);
    return result == AppendResult::Ok;
}

bool TSurveySave::WriteList()
{
    std::vector<ListedTarget> targets;
    for (const auto& f : files_) targets.push_back({f.destination, FileExists(f.destination)});
    targets.push_back({surveyPath_, FileExists(surveyPath_)});
    return WriteTargetList(ListOf(surveyPath_), targets);
}

bool TSurveySave::Place(std::size_t index)
{
    const std::string& destination = files_[index].destination;
    if (FileExists(destination) && !KeepFormer(destination)) return false;
    return RenameFile(Staged(destination), destination);
}

bool TSurveySave::SaveSurvey()
{
    if (FileExists(surveyPath_) && !KeepFormer(surveyPath_)) return false;
    return SaveSurveyLines(surveyPath_, lines_);
}

void TSurveySave::Tidy()
{
    for (const auto& f : files_) {
        if (FileExists(Former(f.destination))) DeleteFile(Former(f.destination));
        DeleteFile(TempFileName(f.measure));
    }
    if (FileExists(Former(surveyPath_))) DeleteFile(Former(surveyPath_));
}

bool TSurveySave::Fail(const std::string& what)
{
    // The reason is the failed step's, taken before the undoing writes anything.
    const std::string message = Failure(what);
    Settle(surveyPath_);
    ended_ = true;
    ShowError(message);
    return false;
}
