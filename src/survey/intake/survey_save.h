// Saving received data into a survey as a list of steps, so that a save stopped anywhere (the
// program killed) leaves what the next save into that survey can settle:
//   1. each data file is built whole beside its target ("FEED.vme.new", via "FEED.vme.new.part");
//   2. the targets about to change are listed beside the survey ("FEED.orv.saving");
//   3. each target keeps its former contents under a second name ("FEED.vme.old") and the new
//      file takes its place;
//   4. the survey file keeps its former contents ("FEED.orv.old") and is saved;
//   5. the list goes: from here on the save stands;
//   6. the former contents and the received data's temporary files go.
// While the list stands the save is undone: every target on it gets its former contents back
// (a target that had none goes). Then the pieces go. A restart alone touches nothing.
#pragma once

#include "survey/survey_file.h"

#include <string>
#include <vector>

// A received measure and the data file it goes into.
struct TStoredFile {
    int measure = 0;
    std::string destination;
    bool append = false;  // onto the existing destination
};

class TSurveySave {
public:
    TSurveySave(std::string surveyPath, SurveyLines lines, std::vector<TStoredFile> files);

    // One step; false once the save has ended: saved, or failed with its message shown and
    // every file as it was (the received data kept).
    bool Step();
    // The remaining steps; true when saved.
    bool Run();
    bool Saved() const { return saved_; }
    // The survey file's lines as the save writes them.
    const SurveyLines& Lines() const { return lines_; }
    int StepCount() const { return static_cast<int>(2 * files_.size() + 4); }

private:
    bool Stage(const TStoredFile& file);
    bool WriteList();
    bool Place(std::size_t index);
    bool SaveSurvey();
    void Tidy();
    bool Fail(const std::string& what);

    std::string surveyPath_;
    SurveyLines lines_;
    std::vector<TStoredFile> files_;
    int step_ = 0;
    bool ended_ = false;
    bool saved_ = false;
};

enum class SettleResult { Nothing, SurveyChanged, Failed };
// Settles what a stopped save into the survey at `surveyPath` left: while its list stands, every
// file on it goes back to its former contents; then the pieces beside the survey and its data
// files go. Pieces without a list were left by a save stopped while building its files, or after
// it stood; a save of an earlier version that replaced files without a list is recognised by its
// files still waiting to be placed, and undone too. SurveyChanged: the survey file was put back
// (its lines must be read again). Failed: a former contents could not be put back, or the list is
// damaged; the list and second names stay for the next try, and the message is shown.
SettleResult SettleInterruptedSave(const std::string& surveyPath);
