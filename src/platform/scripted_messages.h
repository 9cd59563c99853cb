// A message seam for tests: records every message and dialog, answers from scripted queues.
// Unscripted message boxes answer with their first button; unscripted dialogs are cancelled.
#pragma once

#include "platform/messages.h"
#include "platform/printer_setup.h"

#include <deque>
#include <vector>

struct ShownMessage {
    std::string text;
    MsgType type;
    unsigned buttons;
    std::string caption;
};

struct FolderRequest {
    std::string title;
    std::string folder;  // where the dialog opens
};

class ScriptedMessages : public MessageSeam {
public:
    // Installs itself for its lifetime, restoring the seam it replaced and the run's printer
    // setup as it found it.
    ScriptedMessages();
    ~ScriptedMessages() override;

    void AnswerNext(MsgButton answer) { answers.push_back(answer); }
    void PickFile(const std::string& path) { files.push_back(path); }
    void CancelFileDialog() { files.push_back(std::nullopt); }
    void PickFolder(const std::string& path) { folders.push_back(path); }
    void PrintTo(const PrintChoice& choice) { prints.push_back(choice); }
    // Printer Setup answered OK with this printer and paper, which become the run's.
    void ChoosePrinterSetup(const TPrinterSetup& setup) { printerSetupChoices.push_back(setup); }

    // Texts shown so far, in order.
    std::vector<std::string> Texts() const;
    bool Shown(const std::string& text) const;
    void Clear() { messages.clear(); fileRequests.clear(); folderRequests.clear(); }

    std::vector<ShownMessage> messages;
    std::vector<FileDialogRequest> fileRequests;
    std::vector<FolderRequest> folderRequests;
    int beeps = 0;
    int printerSetups = 0;

    MsgButton Message(const std::string& text, MsgType type, unsigned buttons, const std::string& caption) override;
    std::optional<std::string> OpenFile(const FileDialogRequest& request) override;
    std::optional<std::string> SaveFile(const FileDialogRequest& request) override;
    std::optional<std::string> ChooseFolder(const std::string& title, const std::string& folder) override;
    std::optional<PrintChoice> Print(const PrintRequest& request) override;
    bool PrinterSetup() override;
    void Beep() override { ++beeps; }

private:
    std::deque<MsgButton> answers;
    std::deque<std::optional<std::string>> files;
    std::deque<std::string> folders;
    std::deque<PrintChoice> prints;
    std::deque<TPrinterSetup> printerSetupChoices;
    MessageSeam* previous;
    TPrinterSetup keptPrinterSetup;
};
