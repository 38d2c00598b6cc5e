#pragma once
// A script of a person's actions for the window, so tests and benchmarks can drive the real
// game on screen: clicks go in as mouse events, keys as key events, through the same path a
// person's take. Words, quotes, comments, numbers and paths are those of playtests
// (docs/playtest.md, which also lists these commands):
//   frames N                 let N frames run
//   wait SECONDS             let that much real time run
//   await scene NAME [S]     run until the scene is NAME (fails after S seconds, default 20)
//   await shown TARGET [S]   run until the object is shown (a button: until it can be pressed)
//   expect scene NAME        the current scene, now
//   expect text TARGET "TEXT"  the text label's text, now
//   click TARGET             a left click at the centre of the object's rectangle (TARGET is
//                            a playtest path); the click fails when something else is on top
//   click X Y                a click at a point of the 1920 x 1080 reference layout
//   close ad                 a click on the close button of the advertisement on screen
//   key NAME                 a key pressed this frame and released the next (playtest names)
//   hold NAME SECONDS        a key held down for that much real time
//   screenshot NAME          save this frame as DIR/NAME.png (--screenshot-dir)
//   store set KEY N          write a persisted value (the level select reads it when it opens)
//   load SCENE               open a scene, as the game's own scene changes do
//   place TARGET X Y Z [YAW] put an object at a world position (and heading, degrees)
//   expect camera-clear [METRES]  the drawn camera stands clear of walls and bodies
//   expect in-view TARGET    the object lies in the drawn camera's view, nothing solid in front
//   measure start|stop       record the frame times between the two for the frame report
//   quit                     end the run
#include <optional>
#include <string>
#include <vector>

#include "app/playtest/ScriptPad.h"
#include "platform/core/Math.h"

class Run;
class SceneObject;
struct Script;

struct WindowScriptLine {
    int number = 0;
    std::vector<std::string> words;
};

class WindowScript {
public:
    // The script, or nothing with the reason ("FILE:LINE: …") in `error`.
    static std::optional<WindowScript> read(const std::string& file, std::string& error);
    // The same from a script's words.
    static std::optional<WindowScript> fromScript(const Script& script, std::string& error);

    // What the running window offers the script.
    class Host {
    public:
        virtual ~Host() = default;
        virtual Run& run() = 0;
        virtual double realTime() const = 0;       // seconds since the window opened
        virtual Vec2 windowPoint(Vec2 layout) = 0;  // window coordinates of a layout point
        virtual void screenshot(const std::string& name) = 0;
        virtual void measure(bool on) = 0;
        virtual bool adShowing() const = 0;
        virtual void storeInt(const std::string& key, int value) = 0;
        virtual std::string sceneFolder() const = 0;  // the first folder given with --scenes ("" for none)
        virtual int reloads(bool refused) const = 0;  // live reloads so far, or saves refused
        virtual std::string reloadError() const = 0;  // the live reload's error line shown ("" for none)
        virtual std::string inspected() const = 0;    // the path of the object the inspector shows ("" for none)
    };

    enum class Status { Running, Done, Failed };
    // Called once before each frame: runs commands until one waits.
    Status step(Host& host);
    const std::string& failure() const { return failure_; }

    // The scene object a click target names in the running game, or null with the reason.
    static SceneObject* resolve(Run& run, const std::string& target, std::string& why);
    // Where a click on the target lands, in the reference layout: its rectangle's centre, which
    // for a button must be the button on top there and one that can be pressed. Nothing, with
    // the reason, otherwise. Needs the run current.
    static std::optional<Vec2> clickPoint(Run& run, const std::string& target, std::string& why);

private:
    Status fail(const WindowScriptLine& l, const std::string& why);
    bool startCommand(Host& host, const WindowScriptLine& l);  // false: failed

    std::string file_;
    std::vector<WindowScriptLine> lines_;
    size_t next_ = 0;
    // The command in progress.
    enum class Wait { None, Frames, Until, Scene, Shown, Release, Reload };
    Wait wait_ = Wait::None;
    long long framesLeft_ = 0;
    double until_ = 0;
    std::string scene_;   // or the target of await shown
    Vec2 releaseAt_;
    std::string releaseKey_;
    bool reloadRefused_ = false;  // await reload error
    int reloadsBefore_ = 0;
    double editedAt_ = 0;         // the last edit's real time
    std::optional<PadButton> releaseButton_;
    ScriptPad pad_;
    std::string failure_;
};
