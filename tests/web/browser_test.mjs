// The web build played in headless Chromium. Serves the build folder on 127.0.0.1 and drives
// the game through its own script driver (tools/web/driver.js: the commands in the page's
// address):
//   1. a new player's onboarding to the home screen, a chat opened and an answer chosen;
//   2. the page loaded again: the save came back from IndexedDB, the same state;
//   3. the home screen's screenshot beside the native headless one (a bounded difference);
//   4. a phone-sized touch screen: the name typed through the phone's keyboard (the hidden
//      text box), taps and a swipe as touch events.
// node browser_test.mjs --web BUILD-WEB --native PHONETALE --modules NODE_MODULES --out DIR
import { spawnSync } from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import os from "node:os";
import { options, serve, launch, dumps, drive as driveAt, driverDone, scriptUrl } from "./harness.mjs";

const args = options(["web", "native", "modules", "out"]);
fs.mkdirSync(args.out, { recursive: true });

// Where the script driver's own taps go; the same paths as the native integration tests.
const kCateRow = "Canvas/UIController/MessageList/TalkLayer/ScrollView/ListRoot/Conversation20102";
const kChat = "Canvas/UIController/Message";
const kOnboarding = [
  "frames 2",
  "tap Loading.NameInput",
  "type Loading.NameInput Mia",
  "tap Loading.NameConfirmButton",
  "frames 30",
  "tap Loading.AvatarConfirmButton",
  "seconds 1.2",
];
// The home screen as both builds draw it: the pictures and the labels settled.
const kHomeShot = ["seconds 2", "dump stack"];
const kAnswer = [
  "tap Main.MessageButton",
  "frames 30",
  `tap ${kCateRow}`,
  "frames 40",
  `tap ${kChat}/ChatArea/OptionLayout/OptionContent/Option0`,
  "seconds 10",
  "dump state",
];

// Where two texts part, with a little of each.
function firstDifference(a, b) {
  let i = 0;
  while (i < a.length && a[i] === b[i]) i++;
  return `at ${i}: ${a.slice(Math.max(0, i - 60), i + 80)}\n    vs ${b.slice(Math.max(0, i - 60), i + 80)}`;
}

let failures = 0;
function check(ok, what, detail = "") {
  console.log(`${ok ? "ok" : "FAILED"}: ${what}${!ok && detail ? `\n    ${detail}` : ""}`);
  if (!ok) failures++;
}

const { server, page: page0 } = await serve(args.web);
// One seed for the browser's runs and the native one: the banners' delays and the like are
// drawn from it, so both show the same moment.
const kSeed = 7;
const drive = (page, lines) => driveAt(page, page0, lines, { seed: kSeed });

const browser = await launch(args.modules, args.chromium, ["--autoplay-policy=no-user-gesture-required"]);
try {
  // --- 1. onboarding, a chat answered -------------------------------------------------------
  const desktop = await browser.newContext({ viewport: { width: 450, height: 800 }, locale: "zh-TW" });
  const page = await desktop.newPage();
  page.on("pageerror", (error) => check(false, "no error on the page", error.message));
  const first = await drive(page, [...kOnboarding, ...kHomeShot, "screenshot /driver/home.png", ...kAnswer]);
  check(first.status === 0, "the onboarding and the chat script pass in the browser", first.errors.split("\n").slice(-5).join("\n    "));
  const [stack, state] = dumps(first.output);
  check(JSON.stringify(stack) === JSON.stringify(["Main", "Newsfeed"]), "onboarding ends on the home screen", JSON.stringify(stack));
  const cate = (state?.MessageList || []).find((c) => c.AccountID === 20102);
  const answered = (cate?.HistoryMessage || []).some((m) => m.isPlayer);
  check(state?.PlayerName === "Mia" && answered, "the player is named and the chat holds the chosen answer", JSON.stringify(state)?.slice(0, 300));
  const size = await page.evaluate(() => [document.getElementById("canvas").width, document.getElementById("canvas").height]);
  // Read before the page goes: its file system goes with it.
  const webShot = await page.evaluate(() => window.phonetaleDriver.readFile("/driver/home.png"));

  // --- 2. the page again: the save came back from IndexedDB -------------------------------
  const again = await drive(page, ["frames 5", "dump stack", "dump state"]);
  const [stackAgain, stateAgain] = dumps(again.output);
  check(again.status === 0, "a second page load runs", again.errors.split("\n").slice(-5).join("\n    "));
  // The save's time is the clock's; an empty list comes back from a loaded save as null (the
  // desktop game's restart gives the same).
  const same = (s) => JSON.stringify({ ...s, SaveTime: 0 }, (key, value) => (value === null ? [] : value));
  check(stateAgain && same(stateAgain) === same(state), "after a reload the save is the same (IndexedDB)",
        firstDifference(same(stateAgain ?? {}), same(state ?? {})));
  check(JSON.stringify(stackAgain) === JSON.stringify(["Main", "Newsfeed"]), "after a reload the game opens at home", JSON.stringify(stackAgain));

  // --- 3. the home screen beside the native one --------------------------------------------
  check(webShot !== null, "the browser's screenshot was written");
  const work = fs.mkdtempSync(path.join(os.tmpdir(), "phonetale-web-"));
  const nativeShot = path.join(args.out, "home-native.png");
  fs.writeFileSync(path.join(work, "home.txt"), [...kOnboarding, ...kHomeShot, `screenshot ${nativeShot}`, ""].join("\n"));
  const native = spawnSync(args.native, ["--headless", "--seed", String(kSeed), "--size", `${size[0]}x${size[1]}`, "--data-dir", path.join(work, "data"), "--script", path.join(work, "home.txt")],
                           { env: { ...process.env, LANG: "zh_TW.UTF-8", LC_ALL: "zh_TW.UTF-8", SDL_VIDEODRIVER: "offscreen", SDL_AUDIODRIVER: "dummy" }, encoding: "utf8" });
  check(native.status === 0, "the native headless run makes its screenshot", native.stderr?.slice(-400));
  if (webShot && native.status === 0) {
    fs.writeFileSync(path.join(args.out, "home-web.png"), Buffer.from(webShot, "base64"));
    const nativeData = fs.readFileSync(nativeShot).toString("base64");
    // Compared in the page: both pictures decoded by the browser, channel by channel.
    const diff = await page.evaluate(async ([a, b]) => {
      const load = async (data) => createImageBitmap(await (await fetch(`data:image/png;base64,${data}`)).blob());
      const [web, nat] = [await load(a), await load(b)];
      if (web.width !== nat.width || web.height !== nat.height)
        return { size: `${web.width}x${web.height} vs ${nat.width}x${nat.height}` };
      const pixels = (bitmap) => {
        const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
        const context = canvas.getContext("2d");
        context.drawImage(bitmap, 0, 0);
        return context.getImageData(0, 0, bitmap.width, bitmap.height).data;
      };
      const p = pixels(web), q = pixels(nat);
      let total = 0, far = 0;
      for (let i = 0; i < p.length; i += 4) {
        const d = Math.max(Math.abs(p[i] - q[i]), Math.abs(p[i + 1] - q[i + 1]), Math.abs(p[i + 2] - q[i + 2]));
        total += Math.abs(p[i] - q[i]) + Math.abs(p[i + 1] - q[i + 1]) + Math.abs(p[i + 2] - q[i + 2]);
        if (d > 64) far++;
      }
      const count = p.length / 4;
      return { mean: total / (3 * count), far: far / count };
    }, [webShot, nativeData]);
    // The two renderers sample scaled pictures and blend edges a little differently (the GPU's
    // filtering against the software renderer's): the same screen differs by about 0.6 levels
    // on average and 0.2% of its pixels (edges) by more than 64. The whole screen moved by one
    // pixel gives 3 to 5 levels, a missing picture or a banner several percent of pixels.
    const bound = { mean: 1.5, far: 0.005 };
    check(diff.size === undefined && diff.mean <= bound.mean && diff.far <= bound.far,
          `the home screen matches the native one (mean ${diff.mean?.toFixed(3)} <= ${bound.mean} levels, ` +
            `${((diff.far ?? 1) * 100).toFixed(3)}% <= ${bound.far * 100}% pixels off by more than 64)`, JSON.stringify(diff));
  }
  fs.rmSync(work, { recursive: true, force: true });
  await desktop.close();

  // --- 4. a phone: touch and the phone's keyboard ------------------------------------------
  const phone = await browser.newContext({
    viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true, locale: "zh-TW",
  });
  const mobile = await phone.newPage();
  mobile.on("pageerror", (error) => check(false, "no error on the phone's page", error.message));
  // Where the onboarding's widgets sit on this screen (viewport pixels, y up).
  const layout = await drive(mobile, [
    "frames 2", "dump tree Loading.NameInput", "dump tree Loading.NameConfirmButton",
    "tap Loading.NameInput", "type Loading.NameInput x", "tap Loading.NameConfirmButton", "frames 30",
    "dump tree Loading.AvatarConfirmButton", "dump tree Loading.AvatarPageView",
  ]);
  const [nameInput, nameConfirm, avatarConfirm, avatarScroll] = dumps(layout.output);
  check(layout.status === 0 && avatarScroll, "the phone's layout is read", layout.errors.split("\n").slice(-3).join("\n    "));
  // A viewport point (y up, canvas pixels) as a point of the page (CSS pixels, y down).
  const canvasBox = await mobile.evaluate(() => {
    const c = document.getElementById("canvas");
    const r = c.getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height, pixelsW: c.width, pixelsH: c.height };
  });
  const toPage = (rect) => {
    const [x, y, w, h] = rect;
    const scale = canvasBox.width / canvasBox.pixelsW;
    return { x: canvasBox.left + (x + w / 2) * scale, y: canvasBox.top + (canvasBox.pixelsH - (y + h / 2)) * scale };
  };

  // A player's run on a new phone, driven only by touches and the keyboard: the script waits.
  const fresh = await browser.newContext({
    viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true, locale: "zh-TW",
  });
  const touch = await fresh.newPage();
  await touch.goto(scriptUrl(page0, ["seconds 14", "dump state", "dump stack"]));
  await touch.waitForFunction(() => window.Module && window.Module.calledRun, null, { timeout: 120000 });
  await touch.waitForTimeout(1000);
  const tap = async (rect) => {
    const at = toPage(rect);
    await touch.touchscreen.tap(at.x, at.y);
    await touch.waitForTimeout(400);
  };
  if (nameInput) {
    await tap(nameInput.rect);
    const keyboard = await touch.evaluate(() => document.activeElement && document.activeElement.id);
    check(keyboard === "phonetale-keyboard", "a tap on the name field opens the phone's keyboard (the hidden box has the focus)", String(keyboard));
    // Typed as a phone's keyboard gives it: a composition, then its text committed.
    const cdp = await fresh.newCDPSession(touch);
    await cdp.send("Input.imeSetComposition", { text: "小", selectionStart: 1, selectionEnd: 1 });
    await cdp.send("Input.insertText", { text: "小明" });
    await touch.waitForTimeout(300);
    await tap(nameConfirm.rect);
    await touch.waitForTimeout(1000);
    // A swipe to the next avatar, finger by finger.
    const from = toPage(avatarScroll.rect);
    const points = Array.from({ length: 12 }, (_, i) => ({ x: from.x - i * 20, y: from.y }));
    await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [points[0]] });
    for (const point of points.slice(1)) {
      await cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: [point] });
      await touch.waitForTimeout(16);
    }
    await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
    await touch.waitForTimeout(1200);
    await tap(avatarConfirm.rect);
    const closed = await touch.evaluate(() => document.activeElement && document.activeElement.id);
    check(closed !== "phonetale-keyboard", "the keyboard closes once the name is confirmed", String(closed));
  }
  const played = await driverDone(touch);
  const [touchState, touchStack] = dumps(played.output);
  check(touchState?.PlayerName === "小明", "the name typed on the phone's keyboard is the player's", touchState?.PlayerName);
  check(touchState && touchState.PlayerAvatarIndex !== state?.PlayerAvatarIndex,
        "the swipe picked another avatar than the first", `${touchState?.PlayerAvatarIndex} vs ${state?.PlayerAvatarIndex}`);
  check(JSON.stringify(touchStack) === JSON.stringify(["Main", "Newsfeed"]), "the taps lead to the home screen", JSON.stringify(touchStack));
  await touch.screenshot({ path: path.join(args.out, "phone-home.png") });
  await phone.close();
  await fresh.close();
} finally {
  await browser.close();
  server.close();
}
console.log(failures ? `${failures} check(s) failed` : "all checks passed");
process.exit(failures ? 1 : 0);
