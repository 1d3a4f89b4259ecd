// The phone's keyboard for the web build (linked in with --pre-js, so it shares the game's
// module): a hidden text box that the engine focuses while a text field is selected
// (src/engine/platform/WebKeyboard.cpp), so a phone opens its keyboard. What is typed into it,
// an input method's composition, and the editing keys are queued as events for the next frame,
// and the box is emptied again: the game's field holds the text.
Module["phonetaleKeyboard"] = (function () {
  var box = null;
  var wanted = false;
  var composing = false;
  var queue = [];
  var keys = {
    Backspace: "backspace", Delete: "delete", Enter: "return", Escape: "back",
    ArrowLeft: "left", ArrowRight: "right", ArrowUp: "up", ArrowDown: "down",
    Home: "home", End: "end", Tab: "tab",
  };

  function codePoints(text) {
    return Array.from(text || "").length;
  }

  function make() {
    box = document.createElement("input");
    box.type = "text";
    box.id = "phonetale-keyboard";
    box.setAttribute("autocomplete", "off");
    box.setAttribute("autocapitalize", "off");
    box.setAttribute("autocorrect", "off");
    box.setAttribute("spellcheck", "false");
    box.setAttribute("aria-label", "text input");
    // Out of sight but focusable; 16px keeps phones from zooming in on focus.
    var style = box.style;
    style.position = "fixed";
    style.opacity = "0";
    style.width = "1px";
    style.height = "1px";
    style.fontSize = "16px";
    style.border = "0";
    style.padding = "0";
    style.pointerEvents = "none";
    style.left = "0px";
    style.top = "0px";
    document.body.appendChild(box);

    box.addEventListener("compositionstart", function () {
      composing = true;
    });
    box.addEventListener("compositionupdate", function (event) {
      queue.push({ composition: event.data || "", cursor: codePoints(event.data) });
    });
    box.addEventListener("compositionend", function (event) {
      composing = false;
      queue.push({ composition: "" });
      if (event.data) queue.push({ text: event.data });
      box.value = "";
    });
    box.addEventListener("input", function (event) {
      // A composition's text arrives with its end.
      if (composing || event.isComposing) return;
      if (box.value) queue.push({ text: box.value });
      box.value = "";
    });
    box.addEventListener("keydown", function (event) {
      // 229: the input method has the key.
      if (composing || event.isComposing || event.keyCode === 229) return;
      var name = keys[event.key];
      if (event.key === "Tab" && event.shiftKey) name = "shift+tab";
      if ((event.ctrlKey || event.metaKey) && "acx".indexOf(event.key) >= 0) name = "ctrl+" + event.key;
      if (!name) return;
      queue.push({ key: name });
      event.preventDefault();
    });
    // The box's keys are the box's: the window's own key handlers (SDL's) would type them a
    // second time.
    ["keydown", "keypress", "keyup"].forEach(function (type) {
      box.addEventListener(type, function (event) {
        event.stopPropagation();
      });
    });
    // A phone may refuse a focus outside a touch (iOS does): a touch on the page, while the
    // game wants the keyboard, focuses the box from within the touch.
    document.addEventListener("touchend", function () {
      if (wanted && document.activeElement !== box) box.focus({ preventScroll: true });
    });
  }

  // From the engine: shown or not, and the caret in CSS pixels from the canvas's corner.
  function set(shown, x, y, w, h) {
    if (!box) make();
    var canvas = Module["canvas"];
    var origin = canvas ? canvas.getBoundingClientRect() : { left: 0, top: 0 };
    box.style.left = origin.left + x + "px";
    box.style.top = origin.top + y + "px";
    box.style.height = Math.max(1, h) + "px";
    wanted = !!shown;
    if (wanted && document.activeElement !== box) {
      box.focus({ preventScroll: true });
    } else if (!wanted && document.activeElement === box) {
      box.value = "";
      box.blur();
      // The keys go back to the game's canvas.
      if (canvas && canvas.focus) canvas.focus({ preventScroll: true });
    }
  }

  function pending() {
    return queue.length ? JSON.stringify(queue) : "";
  }

  return {
    set: set,
    pendingBytes: function () {
      var text = pending();
      return text ? lengthBytesUTF8(text) + 1 : 0;
    },
    take: function (buffer, size) {
      stringToUTF8(pending(), buffer, size);
      queue = [];
    },
    // For the page and its tests: whether the game wants the keyboard now.
    wanted: function () {
      return wanted;
    },
  };
})();
