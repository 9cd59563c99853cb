// File-system stand-ins shared by every engine: whole and ranged block reads, atomic saving,
// folder creation and the case-insensitive name lookup used for names taken from stored files.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

bool FileExists(const std::string& path);
bool FolderExists(const std::string& path);
// A folder that exists and that this user may create files in.
bool FolderWritable(const std::string& path);
// Size of a regular file, or nothing when it cannot be read.
std::optional<std::uint64_t> FileSize(const std::string& path);

// Reads the whole file; refuses (nothing) files larger than `maxBytes`.
std::optional<Bytes> ReadWholeFile(const std::string& path, std::uint64_t maxBytes = 1ull << 32);
// Reads exactly `count` bytes at `offset`; a short read is a failure.
std::optional<Bytes> ReadFileRange(const std::string& path, std::uint64_t offset, std::size_t count);

// A file opened for writing, from its start (Replace: created or emptied) or at its end (Append:
// created when missing). Every failure notes the system's reason for WriteFailureReason().
class OutputFile {
public:
    enum class Mode { Replace, Append };
    OutputFile(const std::string& path, Mode mode);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    bool IsOpen() const { return file_ != nullptr; }
    // False unless every byte was taken.
    bool Write(const void* data, std::size_t size);
    // Hands the bytes written to the system; with `toDisk`, returns once they are on the disk.
    bool Flush(bool toDisk);
    // False when the file was not open or its last bytes could not be written.
    bool Close();

private:
    bool Failed(int error);
    std::string path_;
    std::FILE* file_ = nullptr;
};

// Why the last write of this thread that failed did so, as the system states it, in English
// ("No space left on device"); empty when none failed since ForgetWriteFailure(). A caller
// forgets before the work whose failure it reports.
std::string WriteFailureReason();
void ForgetWriteFailure();
// Notes the reason (an errno value) of a failed write made outside OutputFile: a rename, a link.
void NoteWriteFailure(int error);

// While one lives, files opened for writing fail as its rule says, as on a read-only folder or a
// full disk (tests): the rule gets the path and the act and answers an errno value, or 0 to let
// the act through.
enum class WriteAct { Open, Write };
class ScriptedWriteFailures {
public:
    using Rule = std::function<int(const std::string& path, WriteAct act)>;
    explicit ScriptedWriteFailures(Rule rule);
    ~ScriptedWriteFailures();
    ScriptedWriteFailures(const ScriptedWriteFailures&) = delete;
    ScriptedWriteFailures& operator=(const ScriptedWriteFailures&) = delete;
};

// Builds a file piece by piece in a temporary file beside `path` and renames it over `path`
// only on Commit(), once every byte is on the disk; a failed write, a failed commit or no commit
// at all deletes the temporary file and leaves `path` as it was.
class AtomicFileWriter {
public:
    explicit AtomicFileWriter(const std::string& path);
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    bool Write(const void* data, std::size_t size);
    bool Commit();

private:
    void Drop();
    std::string path_, temp_;
    std::optional<OutputFile> file_;
};

// Writes to a temporary file in the same folder and renames it over `path` only when complete,
// so a failed save leaves the old file as it was.
bool WriteFileAtomic(const std::string& path, const void* data, std::size_t size);
inline bool WriteFileAtomic(const std::string& path, const Bytes& bytes)
{
    return WriteFileAtomic(path, bytes.data(), bytes.size());
}
inline bool WriteFileAtomic(const std::string& path, const std::string& text)
{
    return WriteFileAtomic(path, text.data(), text.size());
}

// Writes a scratch file (a job's temporary file, never the user's data) in one go, without the
// wait for the disk a saved file takes; false when it cannot be written whole.
bool WriteScratchFile(const std::string& path, const Bytes& bytes);

// Creates one folder level; an existing folder or a failure is ignored (result says which).
bool CreateFolder(const std::string& path);
bool DeleteFile(const std::string& path);

// Folder part of a path, with its trailing "/" ("" when there is none).
std::string ExtractFilePath(const std::string& path);
// Name part of a path.
std::string ExtractFileName(const std::string& path);
// Extension with its dot (".orv"), or "".
std::string ExtractFileExt(const std::string& path);
std::string ChangeFileExt(const std::string& path, const std::string& ext);
// Folder text with exactly one trailing "/".
std::string WithTrailingSlash(const std::string& folder);

// The two texts are equal but for ASCII letter case (file names, stream names).
bool EqualNoCase(const std::string& a, const std::string& b);
// Looks `name` up in `folder`: exactly first, then case-insensitively. Returns the full path of
// the file found, or nothing.
std::optional<std::string> FindFileNoCase(const std::string& folder, const std::string& name);
// Case-insensitive match of a file name against a mask with "*" and "?" (as "*.orv").
bool MatchesMask(const std::string& name, const std::string& mask);
// Regular files in `folder` whose names match `mask`, sorted by name.
std::vector<std::string> ListFiles(const std::string& folder, const std::string& mask);
