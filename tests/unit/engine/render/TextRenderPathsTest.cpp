// The software renderer (headless runs, players without GL) and the GL renderer draw the same
// text: one text-heavy screen (a feed of English and Chinese paragraphs at the sizes the game
// uses, in the 450-pixel-wide window) is drawn by both in windows on a private X server (Xvfb)
// and the frames are compared pixel by pixel. Without Xvfb the test is skipped.
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/text/Text.h"
#include "engine/widgets/CanvasScaler.h"
#include "engine/widgets/Image.h"

#include <SDL.h>
#include <SDL_image.h>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

using namespace engine;

namespace {

// A private X server for the test's lifetime; the server picks a free display and says which.
class PrivateXServer {
public:
    // Every failure leaves m_Pid at -1, so Running() is false and the test is skipped instead of
    // failing.
    PrivateXServer() {
        if (std::system("command -v Xvfb >/dev/null 2>&1") != 0)
            return;
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0)
            return;
        const pid_t pid = fork();
        if (pid == 0) {
            close(pipeEnds[0]);
            // The server is told to report on descriptor 3, so the pipe's write end is copied
            // there before the program is replaced.
            dup2(pipeEnds[1], 3);
            execlp("Xvfb", "Xvfb", "-displayfd", "3", "-screen", "0", "640x900x24", "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            // Reached only if execlp fails. Unlike exit, _exit does not run the exit handlers or
            // flush the buffers copied from the test process.
            _exit(127);
        }
        // While the parent held this end open, the read below would never see the end of the pipe
        // if the child died, and would wait forever.
        close(pipeEnds[1]);
        std::string number;
        char c;
        // Blocks until the server writes its number and a newline: "99" gives the display ":99".
        // If the child ends early, the number stays empty.
        while (pid > 0 && read(pipeEnds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(pipeEnds[0]);
        if (pid > 0 && !number.empty()) {
            m_Pid = pid;
            m_Display = ":" + number;
        } else if (pid > 0) {
            // The destructor only knows m_Pid, which is not set here, so a child that gave no
            // number is stopped and reaped at once.
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }
    ~PrivateXServer() {
        if (m_Pid > 0) {
            kill(m_Pid, SIGTERM);
            // Waiting after the signal collects the child, so no zombie process is left behind.
            waitpid(m_Pid, nullptr, 0);
        }
    }
    bool Running() const { return m_Pid > 0; }
    const std::string& Display() const { return m_Display; }

private:
    pid_t m_Pid = -1;
    std::string m_Display;
};

constexpr int kWidth = 450, kHeight = 800;

Text& AddLabel(Object& parent, float top, float height, int size, const char* text, FontStyle style) {
    Object& object = parent.AddChild("Label");
    RectTransform& t = object.Transform();
    t.AnchorMin = {0, 1};
    t.AnchorMax = {1, 1};
    t.Pivot = {0, 1};
    // Y points up, so a distance below the parent's top edge is negative. The width of -80 is
    // relative to the parent: of 1080 units 1000 remain, with 40 on either side.
    t.AnchoredPosition = {40, -top};
    t.SizeDelta = {-80, height};
    Text& label = object.AddComponent<Text>();
    label.SetFontSize(size);
    label.SetStyle(style);
    label.SetLineSpacing(1.15f);
    label.SetColor(Color::FromBytes(51, 53, 63));
    label.SetText(text);
    return label;
}

// The feed's first card and more, in the interface's 1080-wide units.
void BuildScreen(Scene& scene) {
    Object& canvas = scene.Root().AddChild("Canvas");
    // 1080 units on 450 pixels is a factor of about 0.417, so a font size of 42 comes to 17.5
    // pixels.
    canvas.AddComponent<CanvasScaler>();
    canvas.AddComponent<Image>().SetColor(Color::FromBytes(244, 246, 248));
    AddLabel(canvas, 60, 70, 44, "Rainbow Sweets", FontStyle::Bold);
    AddLabel(canvas, 130, 260, 42,
             "Fresh today: strawberry, kiwi and green-mango mini fruit pies. One bite each. The owner's "
             "bite is three.",
             FontStyle::Normal);
    AddLabel(canvas, 420, 200, 36,
             "<b>passing_cat_servant</b>\xC2\xA0the owner's hand is ten times the size of the pie, so "
             "one bite for him is a rounding error",
             FontStyle::Normal);
    AddLabel(canvas, 640, 320, 42,
             "\xE4\xBB\x8A\xE6\x97\xA5\xE5\x87\xBA\xE7\x88\x90\xEF\xBC\x9A\xE8\x8D\x89\xE8\x8E\x93\xE3\x80"
             "\x81\xE5\xA5\x87\xE7\x95\xB0\xE6\x9E\x9C\xE3\x80\x81\xE8\x8A\x92\xE6\x9E\x9C\xE9\x9D\x92"
             "\xE8\xBF\xB7\xE4\xBD\xA0\xE6\xB0\xB4\xE6\x9E\x9C\xE6\xB4\xBE\xE3\x80\x82\xE4\xB8\x80\xE5"
             "\x8F\xA3\xE4\xB8\x80\xE5\x80\x8B\xEF\xBC\x8C\xE8\x80\x81\xE9\x97\x86\xE7\x9A\x84\xE4\xB8"
             "\x80\xE5\x8F\xA3\xE6\x98\xAF\xE4\xB8\x89\xE5\x80\x8B\xE3\x80\x82",
             FontStyle::Normal);
    // The literal is split before the C because a hex escape takes in every hex digit that
    // follows, and C is one.
    AddLabel(canvas, 980, 600, 34,
             "Cold air mass arriving tonight. Taipei low of 11\xC2\xB0"
             "C, feels like 6. If you just moved: sort out the comforter before the Wi-Fi. "
             "<color=#0c85a8>Mia</color>, remember: tofu pudding is sweet, sure, but it's not OUR tofu "
             "pudding\xE2\x80\xA6",
             FontStyle::Normal);
}

struct Frame {
    std::string Driver;
    // Null when no window or renderer could be made; otherwise the caller has to free it.
    SDL_Surface* Pixels = nullptr;
};

Frame DrawWith(const char* driver) {
    Frame frame;
    // Must be set before the renderer is created. It is a preference that SDL may not be able to
    // meet, so the name of the driver in use is read back below.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, driver);
    SDL_Window* window = SDL_CreateWindow("paths", 0, 0, kWidth, kHeight, SDL_WINDOW_SHOWN);
    if (!window)
        return frame;
    {
        // The inner block ends the scene and then the renderer before the window they draw in is
        // destroyed.
        std::unique_ptr<Renderer> renderer = Renderer::ForWindow(window, false);
        if (renderer) {
            SDL_RendererInfo info{};
            SDL_GetRendererInfo(SDL_GetRenderer(window), &info);
            frame.Driver = info.name ? info.name : "";
            Scene scene({float(kWidth), float(kHeight)});
            BuildScreen(scene);
            renderer->BeginFrame({1, 1, 1, 1});
            scene.Frame(1 / 60.f, renderer.get());
            frame.Pixels = renderer->ReadPixels();
        }
    }
    SDL_DestroyWindow(window);
    return frame;
}

} // namespace

TEST(TextRenderPaths, TheSoftwareAndTheGlRendererDrawTheSameText) {
    PrivateXServer server;
    if (!server.Running())
        GTEST_SKIP() << "no Xvfb (Debian package xvfb): the two drawing paths are not compared";
    // SDL reads both variables when video starts, so they have to be set before SDL_InitSubSystem.
    SDL_setenv("DISPLAY", server.Display().c_str(), 1);
    SDL_setenv("SDL_VIDEODRIVER", "x11", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();

    Frame gl = DrawWith("opengl");
    Frame software = DrawWith("software");
    // Video is closed while the server still runs; the server stops only when the test returns,
    // and an X connection that breaks can end the process.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // Another driver in place of GL would make the comparison meaningless, so that counts as a
    // reason to skip.
    if (!gl.Pixels || gl.Driver != "opengl")
        GTEST_SKIP() << "no GL renderer on the X server (" << gl.Driver << ")";
    ASSERT_NE(software.Pixels, nullptr);
    EXPECT_EQ(software.Driver, "software");

    const std::filesystem::path shots = std::filesystem::path(PHONETALE_BUILD_DIR) / "screenshots";
    std::filesystem::create_directories(shots);
    // Saved before the checks, so that the pictures are there to look at when one fails.
    IMG_SavePNG(gl.Pixels, (shots / "text-path-gl.png").c_str());
    IMG_SavePNG(software.Pixels, (shots / "text-path-software.png").c_str());

    // Differences in the dark text on the light ground, channel by channel.
    long total = 0, inked = 0, far = 0;
    int worst = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const uint8_t* a = static_cast<const uint8_t*>(gl.Pixels->pixels) + y * gl.Pixels->pitch + x * 4;
            const uint8_t* b =
                static_cast<const uint8_t*>(software.Pixels->pixels) + y * software.Pixels->pitch + x * 4;
            // The largest of the three colour differences, without alpha: (50, 53, 63) against
            // (50, 80, 60) gives 27 and counts as far off.
            int difference = 0;
            for (int c = 0; c < 3; ++c)
                difference = std::max(difference, std::abs(int(a[c]) - int(b[c])));
            // The ground has a red of 244 and the text 51. Dark in either frame is enough, so a
            // glyph missing from one of them still counts.
            if (a[0] < 200 || b[0] < 200)
                ++inked;
            total += difference;
            worst = std::max(worst, difference);
            if (difference > 24)
                ++far;
        }
    SDL_FreeSurface(gl.Pixels);
    SDL_FreeSurface(software.Pixels);
    // Two blank frames would agree perfectly. This also keeps the division by inked below away
    // from zero.
    ASSERT_GT(inked, 5000) << "the screen has its text";
    RecordProperty("worst", worst);
    // Before the software renderer copied glyphs texel for texel, 60% of the inked pixels
    // differed by more than 24 levels (columns doubled or lost), the mean by about 4.
    const double mean = double(total) / double(kWidth * kHeight);
    // Measured against the inked pixels, as the 360000 of the whole window are mostly ground and
    // would hide bad glyphs.
    EXPECT_LT(double(far) / double(inked), 0.01)
        << far << " of " << inked << " inked pixels differ by more than 24 levels; worst " << worst;
    EXPECT_LT(mean, 0.5) << "worst " << worst;
}
