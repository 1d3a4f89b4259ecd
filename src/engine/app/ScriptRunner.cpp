/*
 * Plays a text script against the app, line by line. Execute checks a command and either acts at
 * once, as dumps and expectations do, or queues steps: actions through Then, frames through
 * Frames. Advance works the queue off, runs at most one frame per call and reads the next line
 * once the queue is empty, so a command sees what the one before it left behind. RunFile and Run
 * call it until it yields an exit status; a caller that must not block uses Begin and Advance
 * itself. From Execute, -1 means go on and 0 or more ends the script.
 */
#include "engine/app/ScriptRunner.h"

#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/text/RichText.h"
#include "engine/text/Text.h"

#include <chrono>
#include <cmath>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

namespace engine {

namespace {
std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    std::string word;
    while (in >> word)
        words.push_back(word);
    return words;
}

// The text after the first `count` words of a line, without surrounding quotes.
std::string RestAfter(const std::string& line, int count) {
    size_t pos = 0;
    // For "type A/B  hello there" and a count of 2, pos ends on the blank after A/B and the result
    // is "hello there", with inner spaces kept as written.
    for (int i = 0; i < count; ++i) {
        pos = line.find_first_not_of(" \t", pos);
        pos = line.find_first_of(" \t", pos);
        if (pos == std::string::npos)
            return {};
    }
    size_t start = line.find_first_not_of(" \t", pos);
    if (start == std::string::npos)
        return {};
    std::string rest = line.substr(start);
    while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t' || rest.back() == '\r'))
        rest.pop_back();
    if (rest.size() >= 2 && rest.front() == '"' && rest.back() == '"')
        rest = rest.substr(1, rest.size() - 2);
    return rest;
}

// strtod has to stop at the terminating zero, so "3x" fails; infinity and NaN, which strtod can
// read, are refused too. out may have been written even when the result is false.
bool ParseNumber(const std::string& text, double& out) {
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return end && *end == '\0' && !text.empty() && std::isfinite(out);
}

// Describes an object and, by recursion, its children, hidden ones included. Components add their
// pairs after the built-in keys, so one that describes "name" or "rect" replaces that entry.
nlohmann::json Describe(Object& object) {
    nlohmann::json node;
    node["name"] = object.Name();
    node["active"] = object.ActiveInHierarchy();
    Rect r = object.Transform().ScreenRect();
    node["rect"] = {std::lround(r.X), std::lround(r.Y), std::lround(r.Width), std::lround(r.Height)};
    Component::Description description;
    for (size_t i = 0; i < object.ComponentCount(); ++i)
        object.ComponentAt(i)->Describe(description);
    for (const auto& [key, value] : description)
        node[key] = value;
    if (object.ChildCount()) {
        nlohmann::json children = nlohmann::json::array();
        for (size_t i = 0; i < object.ChildCount(); ++i)
            children.push_back(Describe(*object.Child(i)));
        node["children"] = std::move(children);
    }
    return node;
}

// A label's drawn characters as laid out: each quad's character and its box on the screen.
nlohmann::json DescribeQuads(Text& label) {
    // Quads name their character by its UTF-16 position in the label's text.
    std::vector<std::string> byUnit;
    const std::string& text = label.GetText();
    // A code point from 0x10000 up takes two UTF-16 units, so its bytes go in twice: for a letter,
    // an emoji and a letter, indices 1 and 2 both give the emoji and 3 the last letter.
    for (const DecodedChar& c : DecodeUtf8(text))
        byUnit.insert(byUnit.end(), c.Code >= 0x10000 ? 2 : 1, text.substr(c.ByteIndex, c.ByteLength));
    const Affine2 matrix = label.Transform().WorldMatrix();
    auto tenth = [](float v) { return std::round(v * 10) / 10; };
    nlohmann::json glyphs = nlohmann::json::array();
    for (const CharQuad& quad : label.Quads()) {
        // A mirroring matrix can swap the corners, hence the min and max for the box.
        const Vec2 a = matrix.Apply({quad.MinX, quad.MinY}), b = matrix.Apply({quad.MaxX, quad.MaxY});
        const Rect box = Rect::FromMinMax({std::min(a.X, b.X), std::min(a.Y, b.Y)},
                                          {std::max(a.X, b.X), std::max(a.Y, b.Y)});
        glyphs.push_back({{"char", quad.CharIdx < byUnit.size() ? byUnit[quad.CharIdx] : ""},
                          {"rect", {tenth(box.X), tenth(box.Y), tenth(box.Width), tenth(box.Height)}}});
    }
    return glyphs;
}

// Every shown label under (and at) an object, in tree order, with its text, its box as tree
// dumps give it, and its drawn characters.
void DescribeGlyphs(Object& object, nlohmann::json& out) {
    if (!object.ActiveInHierarchy())
        return;
    if (Text* label = object.GetComponent<Text>()) {
        const Rect r = object.Transform().ScreenRect();
        out.push_back(
            {{"text", label->GetText()},
             {"ellipsis", label->Layout().Ellipsis},
             {"rect", {std::lround(r.X), std::lround(r.Y), std::lround(r.Width), std::lround(r.Height)}},
             {"glyphs", DescribeQuads(*label)}});
    }
    for (size_t i = 0; i < object.ChildCount(); ++i)
        DescribeGlyphs(*object.Child(i), out);
}

// Looks up one entry of the data a tree dump prints. A missing key and an empty value both come
// back as empty text.
std::string DescriptionValue(Object& object, const std::string& key) {
    Component::Description description;
    for (size_t i = 0; i < object.ComponentCount(); ++i)
        object.ComponentAt(i)->Describe(description);
    for (const auto& [k, v] : description)
        if (k == key)
            return v;
    return {};
}
} // namespace

ScriptRunner::ScriptRunner(App& app) : m_App(app), m_Out(&std::cout) {}

int ScriptRunner::RunFile(const std::string& file) {
    if (!Begin(file))
        return 1;
    std::optional<int> status;
    while (!(status = Advance()))
        ;
    return *status;
}

int ScriptRunner::Run(std::istream& in, const std::string& name) {
    Begin(in, name);
    std::optional<int> status;
    while (!(status = Advance()))
        ;
    return *status;
}

bool ScriptRunner::Begin(const std::string& file) {
    if (file == "-") {
        Begin(std::cin, "stdin");
        return true;
    }
    auto in = std::make_unique<std::ifstream>(file);
    if (!*in) {
        LogError("Script: cannot read " + file);
        return false;
    }
    Begin(*in, file);
    // Handed over after Begin, which resets m_OwnInput. m_In stays valid because moving the
    // unique_ptr leaves the stream where it is.
    m_OwnInput = std::move(in);
    return true;
}

// Takes no ownership: in has to outlive the run. Steps left from an earlier script are dropped.
void ScriptRunner::Begin(std::istream& in, const std::string& name) {
    m_OwnInput.reset();
    m_In = &in;
    m_Name = name;
    m_Line = 0;
    m_Steps.clear();
}

// Runs actions and commands until one frame has been run, then returns nothing; a value is the
// exit status. For a tap the first call does the press and a frame, the second the release and a
// frame, and the third reads on.
std::optional<int> ScriptRunner::Advance() {
    for (;;) {
        if (!m_Steps.empty()) {
            Step& step = m_Steps.front();
            if (step.Frames == 0) {
                // Moved out and removed from the queue before the call, so an action that queues
                // steps of its own cannot disturb the one being run.
                std::function<void()> action = std::move(step.Action);
                m_Steps.pop_front();
                action();
                continue;
            }
            // After a quit request waiting frames are dropped while the actions between them still
            // run, so a queued release still follows its press.
            if (m_App.QuitRequested()) {
                m_Steps.pop_front();
                continue;
            }
            --step.Frames;
            if (step.Frames == 0)
                m_Steps.pop_front();
            m_App.Step();
            return std::nullopt;
        }
        if (!m_In)
            return 0;
        // A script fed through a pipe waits on what it printed (an author's tool, a test that
        // edits the content between commands): nothing stays in the buffer once the input
        // runs dry.
        if (m_In->rdbuf()->in_avail() <= 0)
            m_Out->flush();
        std::string line;
        if (!std::getline(*m_In, line) || m_App.QuitRequested()) {
            m_In = nullptr;
            m_OwnInput.reset();
            m_Out->flush();
            return 0;
        }
        ++m_Line;
        if (int status = Execute(line, m_Name + ":" + std::to_string(m_Line)); status >= 0) {
            // With m_In cleared any later call returns 0, so the caller has to keep this first
            // status.
            m_In = nullptr;
            m_OwnInput.reset();
            m_Steps.clear();
            m_Out->flush();
            return status;
        }
    }
}

// Returns status 1 so that a command can report and stop the script in one return statement.
int ScriptRunner::Fail(const std::string& where, const std::string& message) {
    std::string text = where + ": " + message;
    LogError("Script: " + text);
    std::cerr << text << "\n";
    return 1;
}

void ScriptRunner::Frames(int count) {
    // Zero frames must not be queued: Advance takes a step with Frames 0 for an action and would
    // call the empty function.
    if (count > 0)
        m_Steps.push_back({nullptr, count});
}

void ScriptRunner::Then(std::function<void()> action) {
    m_Steps.push_back({std::move(action), 0});
}

// A path in the tree wins over a field path. "Main.Play" splits at its first dot into screen
// "Main" and field "Play"; in a path with a slash a dot is just part of a name.
Object* ScriptRunner::Resolve(std::string_view path) const {
    Scene& scene = m_App.GetScene();
    if (Object* object = scene.Root().Find(path); object && !path.empty())
        return object;
    size_t dot = path.find('.');
    if (dot != std::string_view::npos && path.find('/') == std::string_view::npos && m_App.FieldLookup)
        return m_App.FieldLookup(path.substr(0, dot), path.substr(dot + 1));
    return nullptr;
}

std::string ScriptRunner::DumpTree(Object& root) const {
    return Describe(root).dump(2);
}

int ScriptRunner::Execute(const std::string& rawLine, const std::string& where) {
    std::string line = rawLine;
    // A # starts a comment only as the first non-blank character; later in a line it belongs to
    // the command's text.
    if (size_t hash = line.find('#'); hash != std::string::npos && line.find_first_not_of(" \t") == hash)
        return -1;
    std::vector<std::string> words = Words(line);
    if (words.empty())
        return -1;
    const std::string& command = words[0];
    Input& input = m_App.GetScene().GetInput();

    // For commands that touch a widget, which must exist and be active. Returns -1 with out set,
    // or the status to stop with.
    auto target = [&](const std::string& path, Object*& out) {
        out = Resolve(path);
        if (!out)
            return Fail(where, "no widget at '" + path + "'");
        if (!out->ActiveInHierarchy())
            return Fail(where, "the widget '" + path + "' is hidden");
        return -1;
    };
    auto centre = [](Object& object) { return object.Transform().ScreenRect().Center(); };

    if (command == "frames" || command == "seconds") {
        double value;
        if (words.size() != 2 || !ParseNumber(words[1], value) || value < 0)
            return Fail(where, "usage: " + command + (command == "frames" ? " N" : " S"));
        // Seconds round up to whole steps: 0.51 s is 30.6 steps and gives 31 frames. The 1e-6
        // keeps a quotient a hair above a whole number from costing an extra frame. A fraction in
        // frames is cut off, so 2.7 gives 2.
        Frames(command == "frames" ? int(value) : int(std::ceil(value / App::kFixedStep - 1e-6)));
        return -1;
    }
    if (command == "wait") {
        // Real time with no frames: what plays keeps sounding (a recording audio driver hears it).
        double value;
        if (words.size() != 2 || !ParseNumber(words[1], value) || value < 0 || value > 60)
            return Fail(where, "usage: wait S (real seconds, at most 60)");
        std::this_thread::sleep_for(std::chrono::duration<double>(value));
        return -1;
    }
    if (command == "tap" || command == "type") {
        if (words.size() < 2 || (command == "tap" && words.size() != 2))
            return Fail(where, command == "tap" ? "usage: tap PATH" : "usage: type PATH TEXT");
        Object* object;
        if (int status = target(words[1], object); status >= 0)
            return status;
        // Fixed here and copied into the steps, which run after this function has returned; a
        // widget that moves under the press is still released at the old place. input is held by
        // reference, so the scene must outlive the queue.
        Vec2 point = centre(*object);
        Then([&input, point] { input.PointerDown(0, point); });
        Frames(1);
        Then([&input, point] { input.PointerUp(0, point); });
        Frames(1);
        // TextTyped names no widget, so the tap comes first and gets its frames before the text
        // goes in.
        if (command == "type") {
            Then([&input, text = RestAfter(line, 2)] { input.TextTyped(text); });
            Frames(1);
        }
        return -1;
    }
    if (command == "drag") {
        double dx, dy, steps = 10;
        if (words.size() < 4 || words.size() > 5 || !ParseNumber(words[2], dx) ||
            !ParseNumber(words[3], dy) || (words.size() == 5 && (!ParseNumber(words[4], steps) || steps < 1)))
            return Fail(where, "usage: drag PATH DX DY [STEPS]");
        Object* object;
        if (int status = target(words[1], object); status >= 0)
            return status;
        Vec2 start = centre(*object);
        Then([&input, start] { input.PointerDown(0, start); });
        Frames(1);
        int count = int(steps);
        // One move per frame: a DX of 100 in 4 steps passes 25, 50, 75 and 100, so the release
        // happens where the last move ended. With press and release that takes 6 frames, or 12 for
        // the default 10 steps.
        for (int i = 1; i <= count; ++i) {
            float t = float(i) / float(count);
            Then([&input, at = start + Vec2{float(dx) * t, float(dy) * t}] { input.PointerMove(0, at); });
            Frames(1);
        }
        Then([&input, end = start + Vec2{float(dx), float(dy)}] { input.PointerUp(0, end); });
        Frames(1);
        return -1;
    }
    // A touch held over several commands, for a look (or a dump) in the middle of a swipe.
    if (command == "press") {
        Object* object;
        if (words.size() != 2)
            return Fail(where, "usage: press PATH");
        if (int status = target(words[1], object); status >= 0)
            return status;
        // The touch state changes while queueing, ahead of the actions, so that later commands can
        // check it and continue from it.
        m_Touch = centre(*object);
        m_Touching = true;
        Then([&input, at = m_Touch] { input.PointerDown(0, at); });
        Frames(1);
        return -1;
    }
    if (command == "move") {
        double dx, dy, steps = 1;
        if (words.size() < 3 || words.size() > 4 || !ParseNumber(words[1], dx) ||
            !ParseNumber(words[2], dy) || (words.size() == 4 && (!ParseNumber(words[3], steps) || steps < 1)))
            return Fail(where, "usage: move DX DY [STEPS]");
        if (!m_Touching)
            return Fail(where, "move needs a press first");
        // Stays fixed while m_Touch follows, or the offsets would add up: 30 in 3 steps is 10, 20,
        // 30. The captures copy each position because m_Touch has moved on by the time an action
        // runs.
        const Vec2 start = m_Touch;
        const int count = int(steps);
        for (int i = 1; i <= count; ++i) {
            const float t = float(i) / float(count);
            m_Touch = start + Vec2{float(dx) * t, float(dy) * t};
            Then([&input, at = m_Touch] { input.PointerMove(0, at); });
            Frames(1);
        }
        return -1;
    }
    if (command == "release") {
        if (words.size() != 1 || !m_Touching)
            return Fail(where, m_Touching ? "usage: release" : "release needs a press first");
        m_Touching = false;
        Then([&input, at = m_Touch] { input.PointerUp(0, at); });
        Frames(1);
        return -1;
    }
    if (command == "wheel") {
        double notches;
        if (words.size() != 3 || !ParseNumber(words[2], notches))
            return Fail(where, "usage: wheel PATH NOTCHES (positive: away from you)");
        Object* object;
        if (int status = target(words[1], object); status >= 0)
            return status;
        Then([&input, at = centre(*object), notches] { input.Wheel(at, {0, float(notches)}); });
        Frames(1);
        return -1;
    }
    if (command == "key") {
        Key key;
        if (words.size() != 2 || !KeyFromName(words[1], key))
            return Fail(where, "usage: key back|tab|shift+tab|up|down|left|right|return|space|1..9|"
                               "home|end|backspace|delete|ctrl+a|ctrl+c|ctrl+x|ctrl+v");
        Then([&input, key] { input.KeyPressed(key); });
        Frames(1);
        return -1;
    }
    if (command == "dump" && words.size() >= 2 && words[1] == "tree") {
        // Dumps use Resolve rather than target, so a hidden widget can be dumped as well.
        Object* root = &m_App.GetScene().Root();
        if (words.size() == 3) {
            root = Resolve(words[2]);
            if (!root)
                return Fail(where, "no widget at '" + words[2] + "'");
        } else if (words.size() > 3) {
            return Fail(where, "usage: dump tree [PATH]");
        }
        *m_Out << DumpTree(*root) << "\n";
        m_Out->flush();
        return -1;
    }
    if (command == "dump" && words.size() == 3 && words[1] == "glyphs") {
        Object* object = Resolve(words[2]);
        if (!object)
            return Fail(where, "no widget at '" + words[2] + "'");
        nlohmann::json labels = nlohmann::json::array();
        DescribeGlyphs(*object, labels);
        *m_Out << labels.dump() << "\n";
        m_Out->flush();
        return -1;
    }
    // A line "mark NAME" in the output names the dump that follows it, so that a reader finds a
    // dump by its name rather than by how many came before.
    if (command == "mark") {
        if (words.size() != 2)
            return Fail(where, "usage: mark NAME");
        *m_Out << "mark " << words[1] << "\n";
        m_Out->flush();
        return -1;
    }
    if (command == "screenshot") {
        if (words.size() != 2 || !words[1].ends_with(".png"))
            return Fail(where, "usage: screenshot FILE.png");
        if (!m_App.Screenshot(words[1]))
            return Fail(where, "the screenshot " + words[1] + " could not be saved");
        return -1;
    }
    if (command == "expect") {
        if (words.size() < 3)
            return Fail(where, "usage: expect PATH visible|hidden|text=TEXT");
        const std::string& path = words[1];
        Object* object = Resolve(path);
        // An object being destroyed counts as not visible even while it is still active.
        bool visible = object && object->ActiveInHierarchy() && !object->IsDestroying();
        const std::string& what = words[2];
        if (what == "visible" && words.size() == 3) {
            if (!visible)
                return Fail(where, "expected '" + path + "' to be visible, but it is " +
                                       (object ? "hidden" : "missing"));
            return -1;
        }
        // A missing widget passes as hidden, since visible is false for it too.
        if (what == "hidden" && words.size() == 3) {
            if (visible)
                return Fail(where, "expected '" + path + "' to be hidden, but it is visible");
            return -1;
        }
        if (what.starts_with("text=")) {
            // A quoted text with spaces is spread over several words, so the raw line is used.
            // RestAfter leaves the quotes of text="Hello world" alone, as its result starts with
            // t; cutting the 5 characters of text= brings them to the ends, where they come off.
            std::string wanted = RestAfter(line, 2).substr(5);
            if (wanted.size() >= 2 && wanted.front() == '"' && wanted.back() == '"')
                wanted = wanted.substr(1, wanted.size() - 2);
            if (!object)
                return Fail(where, "expected '" + path + "' to show \"" + wanted + "\", but it is missing");
            std::string shown = DescriptionValue(*object, "text");
            if (shown != wanted)
                return Fail(where, "expected '" + path + "' to show \"" + wanted + "\", but it shows \"" +
                                       shown + "\"");
            return -1;
        }
        return Fail(where, "usage: expect PATH visible|hidden|text=TEXT");
    }
    // Asked after the built-in commands, so the game cannot replace one; a dump of another kind
    // still gets here because those branches test the second word. With Exit unset the script goes
    // on.
    if (m_App.ExtraCommand) {
        App::CommandResult result = m_App.ExtraCommand(words, *m_Out);
        if (result.Handled)
            return result.Exit ? *result.Exit : -1;
    }
    return Fail(where, "unknown command '" + command + "'");
}

} // namespace engine
