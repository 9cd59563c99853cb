// Storing received data (the temporary files "vm.tmp" ... in the data folder) as a new survey or
// onto an existing one: the engine of the save wizard. It settles what a stopped save into the
// same survey left, asks its questions, then saves in steps (survey_save.h). A failure leaves
// the survey as it was and keeps the received data.
#pragma once

#include "survey/intake/survey_save.h"
#include "survey/intake/temp_file_ops.h"
#include "survey/survey_file.h"

#include <cstdint>
#include <optional>
#include <string>

// DataFileExts[k].
std::string DataFileExt(int measure);
// A survey file name ends with ".orv"; another extension is replaced.
std::string SurveyPathFor(const std::string& typedPath);

// A new survey at `path` from the received measures of `mask`.
bool CreateSurvey(const std::string& path, std::uint16_t mask, const TSurveyInfo& info);
// Appends the received measures to the survey at `path` whose lines are `lines` (after the header
// check and the 10-line step); each measure whose data file exists must pass the compatibility
// check or be skipped by the user. On success `lines` are the saved lines.
bool AppendToSurvey(const std::string& path, SurveyLines& lines, std::uint16_t mask);

// The two saves up to their first step: what a stopped save left is settled (`lines` are read
// again when the survey file was put back) and the questions asked; nothing when refused.
std::optional<TSurveySave> PlanCreateSurvey(const std::string& path, std::uint16_t mask, const TSurveyInfo& info);
std::optional<TSurveySave> PlanAppendToSurvey(const std::string& path, SurveyLines& lines, std::uint16_t mask);
