// The headless driver: runs a script of commands against the real frame loop (fixed 1/60 s
// steps), pressing widgets through the input system as a finger would, so a covered widget is
// not tapped. One command a line; '#' starts a comment.
//   frames N | seconds S | tap PATH | type PATH TEXT | drag PATH DX DY [STEPS]
//   press PATH | move DX DY [STEPS] | release | wheel PATH NOTCHES | key NAME
//   dump tree [PATH] | mark NAME | screenshot FILE.png | expect PATH visible|hidden|text=TEXT
// NAME: back, tab, shift+tab, up, down, left, right, return, space, 1..9, home, end, backspace,
// delete, ctrl+a, ctrl+c, ctrl+x, ctrl+v. NOTCHES: positive turns the wheel away from you.
// PATH: names from the scene root joined by '/', or SCREEN.FIELD (App::FieldLookup).
// DX, DY: viewport pixels, Y up. A failed expectation or a bad command stops with status 1.
//
// A frame loop that must give control back between frames (a browser's) runs the script a step
// at a time: Begin, then Advance once per frame until it returns the exit status. Run and RunFile
// do the same in one call.
#pragma once

#include "engine/core/Math.h"

#include <deque>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class App;
class Object;

class ScriptRunner {
public:
    explicit ScriptRunner(App& app);

    // Runs a file ("-": standard input); returns the exit status (0 when every command passed).
    int RunFile(const std::string& file);
    int Run(std::istream& in, const std::string& name);

    // Starts a script to be run by Advance (a file, "-" for standard input, or a stream that
    // must outlive the run). False when the file cannot be read.
    bool Begin(const std::string& file);
    void Begin(std::istream& in, const std::string& name);
    // Runs the script's commands up to and including its next frame. Returns the exit status
    // once the script has ended (its last line, a failure, the app quitting), else nothing.
    std::optional<int> Advance();
    // Output of dump commands goes here (standard output by default).
    void SetOutput(std::ostream& out) { m_Out = &out; }

    // The object a script path names, or null.
    Object* Resolve(std::string_view path) const;
    // The tree (or the subtree at path) as JSON: names, active flags, screen rects, descriptions.
    std::string DumpTree(Object& root) const;

private:
    // What a command does, in order: input given to the scene, or a number of frames.
    struct Step {
        std::function<void()> Action;
        int Frames = 0;
    };

    // Returns -1 to go on, or an exit status. A command's input and frames are queued as steps.
    int Execute(const std::string& line, const std::string& where);
    int Fail(const std::string& where, const std::string& message);
    void Frames(int count);
    void Then(std::function<void()> action);

    App& m_App;
    std::ostream* m_Out;
    std::unique_ptr<std::istream> m_OwnInput;
    std::istream* m_In = nullptr;
    std::string m_Name;
    int m_Line = 0;
    std::deque<Step> m_Steps;
    // The finger of press / move / release.
    Vec2 m_Touch;
    bool m_Touching = false;
};

} // namespace engine
