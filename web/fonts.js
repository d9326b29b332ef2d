// The window's fonts, before anything else. A hidden line in each is laid out at once, so that
// reading the fonts and readying the text shaper, tens of milliseconds in a browser just started,
// take a task of their own instead of lengthening the window's first layout: the parser gives
// the browser its turn between scripts that take long, so the module and the page's script follow
// in tasks of their own too, and all is done before the page's load event.
"use strict";

// The window's fonts as the page's cut-down copies of them are named.
const kFamilies = {
  "ＭＳ Ｐゴシック": '"kinji PGothic", sans-serif',
  "ＭＳ ゴシック": '"kinji Gothic", monospace',
  "ＭＳ 明朝": '"kinji Mincho", serif',
};

(function ReadFonts() {
  const line = document.createElement("div");
  line.style.cssText = "position: absolute; visibility: hidden";
  for (const family of Object.values(kFamilies)) {
    const sample = document.createElement("span");
    sample.style.fontFamily = family;
    sample.textContent = "近似多項式 0123";
    line.append(sample);
  }
  document.body.append(line);
  void line.offsetWidth;
  line.remove();
})();
