/*
 * Turns a run into checksummed lines of text. open() writes the start and hands back a writer;
 * inputs then gather in pending_ until frame() puts them on that frame's line, so an input has to
 * be passed in before the frame that takes it. Write, flush and close errors end in fail(), which
 * drops the file, and a null out_ turns later calls into no-ops.
 */
#include "app/session/Recording.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>

#include "app/session/RecordingFormat.h"

namespace fs = std::filesystem;
using namespace recording;

// The start is checked before fopen, since "wb" empties a file already there: a refused start
// leaves an older recording as it was.
std::unique_ptr<RecordingWriter> RecordingWriter::open(const std::string& file, const RecordingStart& start, Report report,
                                                       std::string& error) {
    if (!plainName(start.firstScene) || !plainName(start.version)) {
        error = "cannot record a run that starts in a scene named \"" + start.firstScene + "\"";
        return nullptr;
    }
    // The first line, version, seed, scene and "frames", then one line each.
    const size_t lines = 5 + start.sceneFolders.size() + start.rewardedAvailable.size() + start.progress.size();
    if (lines > static_cast<size_t>(kMaxStartLines)) {
        error = "cannot record a start of " + std::to_string(lines) + " lines, more than a replay reads (" +
                std::to_string(kMaxStartLines) + ")";
        return nullptr;
    }
    // A newline inside a folder or key would split its line in two, and an empty one would leave
    // the reader a word short.
    std::vector<std::string> texts = start.sceneFolders;
    for (const auto& entry : start.progress) texts.push_back(entry.first);
    for (const std::string& text : texts)
        if (text.find('\n') != std::string::npos || text.empty()) {
            error = "cannot record the start option \"" + text + "\": one line of text, not empty";
            return nullptr;
        }
    std::error_code ec;
    const fs::path parent = fs::path(file).parent_path();
    // The result is ignored: if the folder is still missing, fopen fails and its errno gives the
    // reason.
    if (!parent.empty()) fs::create_directories(parent, ec);
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) {
        error = "cannot write " + file + " (" + std::strerror(errno) + ")";
        return nullptr;
    }
    const fs::path whole = fs::absolute(file, ec);
    std::unique_ptr<RecordingWriter> w(new RecordingWriter(ec ? file : whole.string(), out, std::move(report)));
    w->line(std::string(kMagic) + " " + std::to_string(kFormat));
    w->line("version " + start.version);
    w->line("seed " + std::to_string(start.seed));
    w->line("scene " + start.firstScene);
    for (const std::string& f : start.sceneFolders) w->line("scenes " + f);
    for (int p : start.rewardedAvailable) w->line("ads " + std::to_string(p));
    if (start.interstitialGap > 0) w->line("ad-gap " + std::to_string(start.interstitialGap));
    if (start.debugKeys) w->line("debug-keys");
    if (!start.bindings.empty()) w->line("bindings " + start.bindings);
    for (const auto& [key, value] : start.progress) w->line("store " + std::to_string(value) + " " + key);
    w->line("frames");
    // If this fails, report has been called and the caller still gets a writer, with failed()
    // true.
    w->flush();
    return w;
}

RecordingWriter::~RecordingWriter() { finish(); }

void RecordingWriter::fail(int error) {
    if (out_) std::fclose(out_);
    out_ = nullptr;
    pending_.clear();
    if (std::exchange(failed_, true)) return;
    const std::string why = "cannot write the recording " + file_ + " (" + (error ? std::strerror(error) : "write failed") + "): ";
    report_(why + (flushed_ == 0 ? "this run is not recorded"
                                 : "only frames 1 to " + std::to_string(flushed_) + " are sure to be in it, the rest of this run is not recorded"));
}

void RecordingWriter::line(const std::string& body) {
    if (!out_) return;
    // The sum covers the body and its newline but not the mark, just as the reader recomputes it.
    crc_ = crcAfterLine(crc_, body);
    const std::string mark = " #" + hex(crc_) + "\n";
    // Cleared so that a short write that sets no errno is told as "write failed", not with an
    // older error.
    errno = 0;
    if (std::fwrite(body.data(), 1, body.size(), out_) != body.size() || std::fwrite(mark.data(), 1, mark.size(), out_) != mark.size())
        fail(errno);
}

void RecordingWriter::flush() {
    if (!out_) return;
    errno = 0;
    if (std::fflush(out_) != 0) return fail(errno);
    flushed_ = frames_;
}

void RecordingWriter::frame(double dt) {
    if (!out_) return;
    std::string body = std::to_string(++frames_) + " " + number(dt);
    for (const InputEvent& e : pending_) body += " " + token(e);
    pending_.clear();
    line(body);
    if (frames_ % kFlushFrames == 0) flush();
}

bool RecordingWriter::finish() {
    // A second call, such as the destructor's after an explicit finish(), repeats the outcome.
    if (!out_) return !failed_;
    line("end " + std::to_string(frames_));
    flush();
    if (!out_) return false;
    // out_ is emptied before fclose, which gives up the stream even when it fails; otherwise
    // fail() would close it a second time.
    std::FILE* out = std::exchange(out_, nullptr);
    errno = 0;
    if (std::fclose(out) == 0) return true;
    fail(errno);
    return false;
}
