// The one gate through which a survey's data file is accepted: ReadMeasureFileInfo checks the
// file (header, record size, first and last stamps) and fills a TMeasureFileInfo slot from it.
#pragma once

#include <string>
#include <string_view>

#include "platform/date_time.h"
#include "survey/records.h"
#include "survey/stamps.h"

// %s: the measure's name.
inline constexpr std::string_view kSurveyCorruptedMessage = "%s survey is corrupted. Unable to open the file.";
// kSurveyCorruptedMessage filled with the name of measure 1 to 14.
std::string SurveyCorruptedMessage(int measure);
// "<name> survey is corrupted. Unable to read the file.": a file that opened but whose records
// could not be read, for the engines that walk them.
std::string SurveyUnreadableMessage(int measure);
// "<name> survey is shorter than its header says: the records after its end are missing.": a
// file cut short since it was opened, whose whole records before its end are still shown.
std::string SurveyShortMessage(int measure);
// "In <path> the recorder's clock went back from <before> to <after>. The records are taken in
// the order they were recorded.": the records of a period in a file whose times go back (short
// date and time, with hundredths for events).
std::string SurveyClockBackMessage(int measure, const std::string& path, TDateTime before, TDateTime after);

// What is wrong with a data file: the reason, said of the file ("its header counts no records"),
// and the stamp's fault when a stamp did not decode. No reason: the file is sound.
struct TMeasureFileFault {
    TMeasureFileFault() = default;
    TMeasureFileFault(std::string reason) : Reason(std::move(reason)) {}
    TMeasureFileFault(const char* reason) : Reason(reason) {}
    std::string Reason;
    StampFault Stamp = StampFault::None;
    bool Ok() const { return Reason.empty(); }
};

// The check ReadMeasureFileInfo makes, without a message: fills `info` from the data file of
// `measure` at `path` and says what is wrong with it. For files that must open as a survey's
// before they become one (received data). Measures 11 to 14 are sound unread.
TMeasureFileFault CheckMeasureFile(const std::string& path, int measure, TMeasureFileInfo& info);

// Fills `info` from the data file of `measure` at `path`. On a corrupt file shows the stamp's
// own message (when a stamp failed) and then kSurveyCorruptedMessage with, on a line of its own,
// the file's path and what is wrong ("<path>: its header counts no records."), and returns
// false; the slot keeps what was filled so far. Measures 11 to 14 are ignored (true, nothing read).
bool ReadMeasureFileInfo(const std::string& Path, int Measure, TMeasureFileInfo& info);
// The same into slot Measure of SurveySelection.
bool ReadMeasureFileInfo(const std::string& Path, int Measure);
