#pragma once
// A recording of a run: how it started (the game's version, the seed, the first scene, the
// scene folders, the rewarded ads on offer and the interstitials' gap, the debug keys, the saved
// progress) and, frame by frame, the frame time and every input the run took before that frame. Replayed, it gives the same log byte
// for byte. The file is text, one line a frame, each line closed by the CRC-32 of the whole
// file up to it, so a damaged or cut file is refused naming the frame where it breaks:
//   busyday-recording 1
//   version 0.1.0
//   seed 12345
//   scene Splash
//   scenes /a/folder           (each --scenes folder, in order)
//   ads 2                      (each rewarded placement on offer)
//   ad-gap 180                 (the least seconds between two interstitials, when there is one)
//   debug-keys                 (when the run had them)
//   bindings {"Use": {…}}      (the player's remapped controls, when they had some)
//   store 1 openlevel          (each saved value, then its key)
//   frames
//   1 0.016666668
//   2 0.0171 kd:w pd:960,540 pu:960,540      keys down/up, pointer down/move(drag)/up at a
//   …                                        layout point, pc (cancel), fl (focus lost), ad (closed)
//   3 0.0166 fd:1,200,900,133 fm:1,220,880   a finger's: down (its number, the point, its reach),
//   …        fu:1,220,880 fc:1               move, up, cancel
//   9 0.0167 bd:south ax:left-y=-0.8 pg      a gamepad's button down/up/held, an axis moved, the pad gone
//   end 1234
// app/RecordingReader.h reads it back.
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/PlayerInput.h"

struct RecordingStart {
    std::string version;
    uint32_t seed = 0;
    std::string firstScene;
    std::vector<std::string> sceneFolders;
    std::vector<int> rewardedAvailable;
    int interstitialGap = 0;  // seconds
    bool debugKeys = false;
    std::string bindings;  // the settings file's "bindings" section as JSON; empty for the game's keys
    std::vector<std::pair<std::string, int>> progress;  // key, value
    bool operator==(const RecordingStart&) const = default;
};

struct RecordedFrame {
    double dt = 0;
    std::vector<InputEvent> inputs;  // in the order they reached the run
};

// Writes a recording as the run goes: the start at once, each frame as it begins, flushed
// every second or so of frames; the end line when it finishes (or goes out of scope). Every
// write, flush and close is checked: the first that fails says once, through `report`, which
// frames the file does not hold, and the writer writes no more (the run goes on without it).
class RecordingWriter {
public:
    static constexpr int kFlushFrames = 60;
    using Report = std::function<void(const std::string&)>;

    // Null, with the reason, when the file cannot be opened (its folder is made if need be).
    static std::unique_ptr<RecordingWriter> open(const std::string& file, const RecordingStart& start, Report report,
                                                 std::string& error);
    ~RecordingWriter();
    RecordingWriter(const RecordingWriter&) = delete;
    RecordingWriter& operator=(const RecordingWriter&) = delete;

    void input(const InputEvent& e) {
        if (out_) pending_.push_back(e);
    }
    void frame(double dt);
    // Writes the end line and closes the file; false when the file does not hold the whole run.
    bool finish();
    bool failed() const { return failed_; }
    const std::string& file() const { return file_; }  // as an absolute path

private:
    RecordingWriter(std::string file, std::FILE* out, Report report) : file_(std::move(file)), out_(out), report_(std::move(report)) {}
    void line(const std::string& body);
    void flush();
    void fail(int error);

    std::string file_;
    std::FILE* out_;
    Report report_;
    uint32_t crc_ = 0;
    long long frames_ = 0;
    long long flushed_ = 0;  // frames known to be in the file
    bool failed_ = false;
    std::vector<InputEvent> pending_;
};
