// Recording, scripted message seam for tests.
#include "platform/scripted_messages.h"

#include <algorithm>

// previous and keptPrinterSetup are copied before installing, so the destructor can restore both
// and undo any change a test makes to the run's printer setup.
ScriptedMessages::ScriptedMessages() : previous(CurrentMessageSeam()), keptPrinterSetup(RunPrinterSetup())
{
    SetMessageSeam(this);
}

ScriptedMessages::~ScriptedMessages()
{
    SetMessageSeam(previous);
    RunPrinterSetup() = keptPrinterSetup;
}

std::vector<std::string> ScriptedMessages::Texts() const
{
    std::vector<std::string> texts;
    for (const auto& m : messages) texts.push_back(m.text);
    return texts;
}

bool ScriptedMessages::Shown(const std::string& text) const
{
    return std::any_of(messages.begin(), messages.end(), [&](const ShownMessage& m) { return m.text == text; });
}

MsgButton ScriptedMessages::Message(const std::string& text, MsgType type, unsigned buttons, const std::string& caption)
{
    messages.push_back({text, type, buttons, caption});
    // A scripted answer is returned even when it is not among the offered buttons.
    if (!answers.empty()) {
        MsgButton answer = answers.front();
        answers.pop_front();
        return answer;
    }
    // With no script, the lowest set button bit up to MbIgnore is returned; with no button set,
    // MbOk.
    for (unsigned b = 1; b <= MbIgnore; b <<= 1)
        if (buttons & b) return static_cast<MsgButton>(b);
    return MbOk;
}

std::optional<std::string> ScriptedMessages::OpenFile(const FileDialogRequest& request)
{
    fileRequests.push_back(request);
    // Every request is recorded first; an empty queue and a queued CancelFileDialog both answer
    // nothing.
    if (files.empty()) return std::nullopt;
    auto answer = files.front();
    files.pop_front();
    return answer;
}

std::optional<std::string> ScriptedMessages::SaveFile(const FileDialogRequest& request)
{
    // SaveFile shares OpenFile's queue and record, so picks are used in call order whichever
    // dialog asks.
    return OpenFile(request);
}

std::optional<std::string> ScriptedMessages::ChooseFolder(const std::string& title, const std::string& folder)
{
    folderRequests.push_back({title, folder});
    if (folders.empty()) return std::nullopt;
    auto answer = folders.front();
    folders.pop_front();
    return answer;
}

std::optional<PrintChoice> ScriptedMessages::Print(const PrintRequest&)
{
    // Print records nothing; an empty queue cancels.
    if (prints.empty()) return std::nullopt;
    auto answer = prints.front();
    prints.pop_front();
    return answer;
}

bool ScriptedMessages::PrinterSetup()
{
    ++printerSetups;
    if (printerSetupChoices.empty()) return false;
    // An accepted choice replaces the run's printer setup whole; the destructor puts back the one
    // found at construction.
    RunPrinterSetup() = printerSetupChoices.front();
    printerSetupChoices.pop_front();
    return true;
}
