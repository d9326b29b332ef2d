// The page's part of the window: it scales the window to fit the viewport, passes each user
// action to the window's behaviour (compiled from C++, KinjiModule) and shows what the controls
// hold afterwards. It decides nothing of the program's: what it does itself is what a desktop
// toolkit's controls do by themselves (moving the focus, the function list's drop-down, the keys
// of a text field), done as the desktop window's controls do it. The module (kinjiModule) is
// compiled as the page loads, so that the first picture is there when the page has loaded; the
// fonts (kFamilies) are read before it. The address after "#" names the picture shown (a lesson
// link), and opening such an address reaches that picture.
"use strict";

const byId = (id) => document.getElementById(id);

// A key's value, or where the engine gives it none, the value of the key at its place, for the
// keys the page acts on: WebKitGTK gives Shift+Tab none (X11 sends it as ISO_Left_Tab), and
// Shift+Tab would then leave the failure box, or stay in the graph area.
const kKeysByCode = new Map([...["Tab", "Enter", "Escape", "F4", "Home", "End", "PageUp",
  "PageDown", "ArrowLeft", "ArrowUp", "ArrowRight", "ArrowDown"].map((code) => [code, code]),
["NumpadEnter", "Enter"]]);
function KeyOf(event) {
  return event.key === "Unidentified" ? kKeysByCode.get(event.code) ?? event.key : event.key;
}

// The module's functions, from the table of their declarations that the build puts in the page:
// KinjiClick as call.click, and so on. A text goes into the module's memory for the call, of any
// length; one that does not fit is passed as no text (0), which does nothing.
function Calls(module, declared) {
  const encoder = new TextEncoder();
  const calls = {};
  for (const [name, [result, parameters]] of Object.entries(declared)) {
    const passed = parameters.map((kind) => (kind === "text" ? "number" : kind));
    const returned = result === "text" ? "number" : result;
    const raw = module.cwrap(name, returned, passed);
    const short = name.charAt(5).toLowerCase() + name.slice(6);
    calls[short] = (...values) => {
      const texts = [];
      try {
        const args = values.map((value, k) => {
          if (parameters[k] !== "text") return value;
          const bytes = encoder.encode(value);
          const at = module._malloc(bytes.length + 1);
          if (at !== 0) {
            module.HEAPU8.set(bytes, at);
            module.HEAPU8[at + bytes.length] = 0;
            texts.push(at);
          }
          return at;
        });
        const answer = raw(...args);
        return result === "text" ? module.UTF8ToString(answer) : answer;
      } finally {
        for (const at of texts) module._free(at);
      }
    };
  }
  return calls;
}

// The advance widths of the texts' characters in the window's fonts, from the build.
const kAdvances = /*ADVANCES*/;

(function Start(module) {
  const call = Calls(module, /*EXPORTS*/);
  const windowElement = byId("window");
  const layout = JSON.parse(call.layout());
  const [windowWidth, windowHeight] = layout.size;
  // The viewport measured before the window is built, which costs no layout of it.
  const firstViewport = Viewport();
  Build();
  // The controls by kind: the graph area, the function list, the text fields and among them the
  // spin control's field.
  const named = (kind) => Object.keys(layout.controls).filter((n) => layout.controls[n].kind === kind);
  const canvas = byId(named("image")[0]);
  // Every pixel of the picture is opaque: an opaque canvas takes it with less conversion.
  const context = canvas.getContext("2d", { alpha: false });
  const combo = byId(named("comboBox")[0]);
  const fields = named("edit").map(byId);
  const spinField = byId(layout.controls[named("upDown")[0]].associate);
  // Below this scale, on a screen taller than wide, the page suggests turning it.
  const kTurnHintZoom = 0.6;
  // The window's scale in the viewport, and where its corner is, in CSS pixels.
  let zoom = 1;
  let windowLeft = 0;
  let windowTop = 0;
  let following = false;
  let hearing = false;
  // The hearing mode's audio context, made at its first sound, and the sound playing.
  let audio = null;
  let playing = null;
  // The control that holds the focus as the window last said; "" for none.
  let shownFocus = "";
  let state = null;
  // The address the page last gave itself.
  let shownAddress = "";
  // Whether the page has shown its first frame.
  let started = false;
  // Each text field's own undo and redo: the texts it held before each run of the user's editing,
  // and those undone since, each with its selection.
  const edits = new Map([...fields, combo].map((field) => [field, { undo: [], redo: [] }]));
  function ForgetEdits(field) {
    const { undo, redo } = edits.get(field);
    undo.length = 0;
    redo.length = 0;
  }

  // The window's elements, made from its layout, each at its place in the window: the panels and
  // other elements first, in the layout's order, then the controls that take the focus, in the
  // window's tab order, so that Tab follows it. The list's arrow, drop-down and shade belong to the
  // function list.
  function Build() {
    windowElement.setAttribute("aria-label", document.title.trim());
    Object.assign(windowElement.style, { width: `${windowWidth}px`, height: `${windowHeight}px` });
    const made = new Map();
    for (const [name, control] of Object.entries(layout.controls)) {
      const element = Make(name, control);
      Place(element, control.bounds, control.font);
      if (control.accessibleName !== "") element.setAttribute("aria-label", control.accessibleName);
      made.set(name, element);
      // To a screen reader the field of a spin control is the spin button. Each field takes a
      // whole number, which a finger types on the number keypad.
      if (control.kind === "upDown") made.get(control.associate).setAttribute("role", "spinbutton");
      if (control.kind === "edit") element.setAttribute("inputmode", "numeric");
    }
    const stops = new Set(layout.tabOrder);
    for (const [name, element] of made) if (!stops.has(name)) windowElement.append(element);
    // Under each text field, its hit area where it reaches past the field (a field has no
    // pseudo-element to reach with); a press on it is on the field.
    for (const [name, control] of Object.entries(layout.controls)) {
      if (control.kind !== "edit" && control.kind !== "comboBox") continue;
      const pad = document.createElement("div");
      pad.id = `${name}Pad`;
      pad.dataset.field = name;
      pad.setAttribute("aria-hidden", "true");
      windowElement.append(pad);
    }
    for (const name of layout.tabOrder) windowElement.append(made.get(name));
    MakeKansuuDropDown(layout.controls.ComboBoxKansuu);
  }

  function Make(name, control) {
    const tags = { panel: "div", image: "canvas", edit: "input", button: "button", label: "span",
      comboBox: "input", upDown: "div" };
    const element = document.createElement(tags[control.kind]);
    element.id = name;
    // A field holds as much as the desktop's: what is typed or pasted beyond is cut off.
    if (element instanceof HTMLInputElement) element.maxLength = layout.maxLength;
    if (control.kind === "panel") {
      element.className = control.captionLeft ? "panel left" : "panel";
      const caption = document.createElement("span");
      caption.className = "caption";
      caption.id = `${name}Caption`;
      element.append(caption);
      // A panel with a name of its own shows the program's output, the formula, read under that
      // name; the others' captions are read as their controls' names.
      if (control.accessibleName !== "") element.setAttribute("role", "group");
      else caption.setAttribute("aria-hidden", "true");
    } else if (control.kind === "image") {
      element.setAttribute("role", "img");
      element.setAttribute("aria-describedby", "ZahyouDescription");
      element.tabIndex = -1;
    } else if (control.kind === "comboBox") {
      for (const [attribute, value] of [["role", "combobox"], ["aria-autocomplete", "none"],
        ["aria-expanded", "false"], ["aria-controls", "KansuuList"], ["autocomplete", "off"],
        ["spellcheck", "false"]]) {
        element.setAttribute(attribute, value);
      }
    } else if (control.kind === "upDown") {
      element.append(Arrow("UpDownUp", "ｎを増やす"), Arrow("UpDownDown", "ｎを減らす"));
    }
    return element;
  }

  function Arrow(id, name) {
    const arrow = document.createElement("button");
    arrow.id = id;
    arrow.tabIndex = -1;
    arrow.setAttribute("aria-label", name);
    return arrow;
  }

  // The window's scale applies about the window's corner.
  function Place(element, [left, top, width, height], font) {
    Object.assign(element.style, { left: `${left}px`, top: `${top}px`, width: `${width}px`,
      height: `${height}px`, transformOrigin: `${-left}px ${-top}px` });
    if (font === undefined) return;
    element.style.font = CssFont(font);
    if (font[3] !== null) element.style.color = font[3];
  }

  function CssFont([name, size, bold]) {
    return `${bold ? "bold " : ""}${size}px ${kFamilies[name]}`;
  }

  // The list's arrow at the field's right inside its border, the drop-down under it.
  function KansuuDropBounds([left, top, width, height]) {
    return [left + width - 17, top + 1, 16, height - 2];
  }
  function MakeKansuuDropDown({ bounds, font, accessibleName }) {
    const [left, top, width, height] = bounds;
    const drop = document.createElement("div");
    drop.id = "KansuuDrop";
    drop.setAttribute("aria-hidden", "true");
    Place(drop, KansuuDropBounds(bounds));
    // Over the window while the drop-down is open: a press anywhere else closes it and does
    // nothing more, as the desktop's drop-down takes that press.
    const shade = document.createElement("div");
    shade.id = "KansuuShade";
    shade.hidden = true;
    Place(shade, [0, 0, windowWidth, windowHeight]);
    const list = document.createElement("ul");
    list.id = "KansuuList";
    list.setAttribute("role", "listbox");
    list.setAttribute("aria-label", accessibleName);
    list.hidden = true;
    Object.assign(list.style, { left: `${left}px`, top: `${top + height}px`, width: `${width}px`,
      font: CssFont(font), transformOrigin: `${-left}px ${-top - height}px` });
    windowElement.append(drop, shade, list);
  }

  // The graph area's pixels per window pixel: the screen's device pixels at the window's scale,
  // as the desktop draws at a display scale, within what the window draws at (a window scaled
  // smaller or larger has its picture scaled by the browser).
  function Ratio() {
    const [fewest, most] = layout.ratios;
    return Math.min(Math.max((window.devicePixelRatio || 1) * zoom, fewest), most);
  }

  // The whole window at the largest scale that fits the viewport, its layout unchanged, in the
  // middle; the graph area's corner on a whole device pixel, so that its pixels are the screen's.
  // The layout viewport is measured, not the visual one, so a pinch does not rescale the window.
  function Viewport() {
    return [document.documentElement.clientWidth, document.documentElement.clientHeight];
  }
  function Fit(viewport = Viewport()) {
    const device = window.devicePixelRatio || 1;
    // Of a viewport that ends within a device pixel, that pixel is not the screen's.
    const [width, height] = viewport.map((v) => Math.floor(v * device + 1e-6) / device);
    const areaTop = layout.controls[canvas.id].bounds[1];
    for (const spare of [0, 1 / device]) {
      zoom = Math.min(width / windowWidth, (height - spare) / windowHeight);
      const middle = (height - windowHeight * zoom) / 2;
      const areaCorner = Math.ceil((middle + areaTop * zoom) * device - 1e-6);
      windowTop = (areaCorner - areaTop * zoom * device) / device;
      if (windowTop + windowHeight * zoom <= height + 1e-6) break;
    }
    windowLeft = Math.floor(((width - windowWidth * zoom) / 2) * device + 1e-6) / device;
    Object.assign(byId("stage").style, { left: `${windowLeft}px`, top: `${windowTop}px` });
    Object.assign(windowElement.style, { width: `${windowWidth * zoom}px`,
      height: `${windowHeight * zoom}px` });
    // The window's scale, also the failure box's and the screen's after 終了.
    document.documentElement.style.setProperty("--zoom", zoom);
    // Upright on a phone the window is a strip: turned sideways it is over twice as large.
    const hint = byId("TurnHint");
    const turn = height > width && zoom < kTurnHintZoom && !byId("stage").hidden;
    if (hint.hidden === turn) hint.hidden = !turn;
    canvas.dataset.ratio = Ratio();
    ExtendHitAreas();
  }

  // Each button's, arrow's and field's hit area, at least 24 by 24 CSS pixels where the window's
  // free space around it allows: it reaches into its panel, never over another control.
  function ExtendHitAreas() {
    const [left, top, width, height] = layout.controls[named("upDown")[0]].bounds;
    const targets = new Map([
      ...[...named("button"), ...named("edit"), ...named("comboBox")].map((name) =>
        [name, layout.controls[name].bounds]),
      ["KansuuDrop", KansuuDropBounds(layout.controls[combo.id].bounds)],
      ["UpDownUp", [left, top, width, height / 2]],
      ["UpDownDown", [left, top + height / 2, width, height / 2]],
    ]);
    const rects = Object.values(layout.controls).map((c) => [c.kind, Rect(c.bounds)]);
    const panels = rects.filter(([kind]) => kind === "panel").map(([, r]) => r);
    const drawn = [...rects.filter(([kind]) => kind !== "panel").map(([, r]) => r),
      ...[...targets.values()].map(Rect)];
    for (const [name, bounds] of targets) {
      const target = byId(name);
      const own = Rect(bounds);
      // The smallest panel it lies in; what it lies in (the list's arrow its list) is no obstacle.
      const panel = panels.filter((r) => Inside(own, r))
        .sort((a, b) => a.width * a.height - b.width * b.height)[0];
      const obstacles = drawn.filter((r) => !Inside(own, r));
      const grown = Grown(Grown(own, "left", "right", "width", panel, obstacles), "top", "bottom",
        "height", panel, obstacles);
      const pad = byId(`${name}Pad`);
      if (pad !== null) {
        Place(pad, [grown.left, grown.top, grown.width, grown.height]);
        continue;
      }
      target.classList.add("extended");
      for (const side of ["left", "right", "top", "bottom"]) {
        target.style.setProperty(`--hit-${side}`, `${Math.abs(grown[side] - own[side])}px`);
      }
    }
  }

  function Rect([left, top, width, height]) {
    return { left, top, width, height, right: left + width, bottom: top + height };
  }
  function Inside(inner, outer) {
    return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
      inner.bottom <= outer.bottom;
  }
  // The rectangle grown along one axis to the 24 CSS pixels, as evenly as the room on either
  // side allows: up to the panel's bevel and up to the nearest obstacle across its span.
  function Grown(own, before, after, extent, panel, obstacles) {
    const across = extent === "width" ? ["top", "bottom"] : ["left", "right"];
    const facing = obstacles.filter((o) => o[across[0]] < own[across[1]] &&
      own[across[0]] < o[across[1]]);
    const roomBefore = Math.min(own[before] - panel[before] - 1,
      ...facing.filter((o) => o[after] <= own[before]).map((o) => own[before] - o[after]));
    const roomAfter = Math.min(panel[after] - 1 - own[after],
      ...facing.filter((o) => o[before] >= own[after]).map((o) => o[before] - own[after]));
    const missing = Math.max(0, 24 / zoom - own[extent]);
    const growBefore = Math.max(0,
      Math.min(roomBefore, Math.max(missing / 2, missing - roomAfter)));
    const growAfter = Math.max(0, Math.min(roomAfter, missing - growBefore));
    const grown = { ...own, [before]: own[before] - growBefore, [after]: own[after] + growAfter };
    grown[extent] = grown[after] - grown[before];
    return grown;
  }

  // Only the part of the picture changed since it was last copied is copied again (a press
  // changes the partial sum's columns), unless the canvas is new or has lost its pixels.
  function ShowPicture() {
    const at = call.picture();
    const ratio = new Float64Array(module.HEAPU8.buffer, at, 1)[0];
    const [width, height, ...changed] = new Int32Array(module.HEAPU8.buffer, at + 8, 6);
    pixelsAt = new Uint32Array(module.HEAPU8.buffer, at + 32, 1)[0];
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
      changed.splice(0, 4, 0, 0, width, height);
    }
    PlaceArea(width / ratio, height / ratio);
    if (changed[2] > 0) PutPicture(...changed);
  }
  // The graph area is outside the window's scale, its corner and size on whole device pixels, so
  // that each of the picture's pixels is one of the screen's: scaled, it would lie across them, and
  // an engine rounds a fraction of a pixel down to its layout's unit, which would put the picture
  // a hair off the screen's pixels and lose a row of them. A hair over each whole pixel, so that
  // rounding down keeps it.
  let areaPlaced = "";
  function PlaceArea(width, height) {
    const device = window.devicePixelRatio || 1;
    const [left, top] = layout.controls[canvas.id].bounds;
    const whole = (length) => `${(Math.round(length * device) + 1 / 256) / device}px`;
    const place = { left: whole(windowLeft + left * zoom), top: whole(windowTop + top * zoom),
      width: whole(width * zoom), height: whole(height * zoom) };
    const key = Object.values(place).join();
    if (key === areaPlaced) return;
    areaPlaced = key;
    Object.assign(canvas.style, place);
  }
  // Where the picture's pixels are in the module's memory, as it last said.
  let pixelsAt = 0;
  function PutPicture(left, top, width, height) {
    const bytes = new Uint8ClampedArray(module.HEAPU8.buffer, pixelsAt,
      canvas.width * canvas.height * 4);
    context.putImageData(new ImageData(bytes, canvas.width, canvas.height), 0, 0, left, top, width,
      height);
  }
  canvas.addEventListener("contextrestored", () => PutPicture(0, 0, canvas.width, canvas.height));

  // A control's text where its kind shows it: a panel in its caption, a field as its value.
  function ShowText(name, text) {
    const kind = layout.controls[name].kind;
    if (kind === "panel") {
      ShowCaption(name, text);
    } else if (kind === "edit" || kind === "comboBox") {
      SetValue(name, text);
    } else {
      SetText(name, text);
    }
  }

  // A caption with gaps for the controls over it (runs of ideographic spaces) has each character
  // at the place that the window's layout and its font's advance widths give it, as the desktop
  // lays it out: engines lay scaled text out to slightly different widths (WebKit rounds a scaled
  // font's size to whole pixels), which over a caption's length would carry its characters under
  // the controls. Other captions, the formula's, are one text.
  function ShowCaption(name, text) {
    const caption = byId(`${name}Caption`);
    const { font, bounds, captionLeft } = layout.controls[name];
    const points = state.fontSizes[name];
    const size = points === undefined ? font[1] : (points * 4) / 3;
    const shown = `${size} ${text}`;
    if (caption.dataset.shown === shown) return;
    caption.dataset.shown = shown;
    const advances = AdvancesOf(font[0]);
    const characters = [...text];
    if (!text.includes("\u3000") || !characters.every((c) => advances.has(c))) {
      caption.textContent = text;
      return;
    }
    const width = characters.reduce((sum, c) => sum + advances.get(c) * size, 0);
    // Inside the panel's bevel, as the desktop centres it or starts it at the left.
    let x = captionLeft ? 0 : (bounds[2] - 2 - width) / 2;
    const glyphs = [];
    for (const c of characters) {
      if (c !== " " && c !== "\u3000") {
        const glyph = document.createElement("span");
        glyph.textContent = c;
        glyph.style.left = `${x}px`;
        glyphs.push(glyph);
      }
      x += advances.get(c) * size;
    }
    caption.replaceChildren(...glyphs);
  }
  // Each character's advance in ems in the window's font of that name.
  const advanceTables = new Map();
  function AdvancesOf(fontName) {
    if (!advanceTables.has(fontName)) {
      const family = kFamilies[fontName].split('"')[1];
      advanceTables.set(fontName, new Map(Object.entries(kAdvances[family]).flatMap(
        ([advance, characters]) => [...characters].map((c) => [c, Number(advance)]))));
    }
    return advanceTables.get(fontName);
  }

  // Each change to the page costs the browser work on a slow machine: only what differs is set.
  function SetAttribute(element, name, value) {
    if (element.getAttribute(name) !== String(value)) element.setAttribute(name, value);
  }
  function SetStyle(element, property, value) {
    if (element.style[property] !== value) element.style[property] = value;
  }

  function SetText(id, text) {
    const element = byId(id);
    if (element.textContent !== text) element.textContent = text;
  }

  // A text the program puts in a field starts the field's undo and redo afresh, as on the desktop.
  function SetValue(id, text) {
    const element = byId(id);
    if (element.value === text) return;
    element.value = text;
    ForgetEdits(element);
  }

  // What the controls hold, where the focus is, and the failures to show.
  // What the action told is told after toldAfter seconds.
  function Show(toldAfter = 0) {
    state = JSON.parse(call.state());
    // What the actions since told, and the failure boxes they showed.
    const acted = JSON.parse(call.takeActed());
    if (state.closed) {
      End();
      return;
    }
    if (document.title !== state.caption) document.title = state.caption;
    for (const [name, text] of Object.entries(state.texts)) ShowText(name, text);
    for (const [name, control] of Object.entries(layout.controls)) {
      if (control.kind !== "panel") continue;
      const points = state.fontSizes[name];
      SetStyle(byId(name), "fontSize", points === undefined ? `${control.font[1]}px` : `${points}pt`);
    }
    ShowKansuuList();
    SetAttribute(spinField, "aria-valuenow", spinField.value);
    SetAttribute(spinField, "aria-valuemin", state.kousuuRange[0]);
    SetAttribute(spinField, "aria-valuemax", state.kousuuRange[1]);
    // While the origin follows, the graph is read by its value instead, set as the mode begins.
    if (!state.following) SetText("ZahyouDescription", state.description);
    // While the origin follows the pointer, and in the hearing mode, the graph area is a tab
    // stop, as on the desktop, and a slider to a screen reader: Orca switches to its focus mode on
    // a slider and passes every key on to it, letters and digits too (an application it takes for
    // a document of its own, and keeps its keys in browse mode). Its value reads the description
    // once, as the mode begins; each move or point is told by itself.
    if (following !== state.following || hearing !== state.hearing) {
      following = state.following;
      hearing = state.hearing;
      const keyed = following || hearing;
      canvas.tabIndex = keyed ? 0 : -1;
      canvas.classList.toggle("following", following);
      canvas.setAttribute("role", keyed ? "slider" : "img");
      if (keyed) {
        canvas.removeAttribute("aria-describedby");
        canvas.setAttribute("aria-valuenow", "0");
        canvas.setAttribute("aria-valuetext", state.description);
      } else {
        canvas.removeAttribute("aria-valuenow");
        canvas.removeAttribute("aria-valuetext");
        canvas.setAttribute("aria-describedby", "ZahyouDescription");
      }
    }
    if (!hearing) StopSound();
    if (state.focus !== shownFocus) {
      shownFocus = state.focus;
      if (started && !byId("FailureBox").open) FocusShown();
    }
    ShowPicture();
    for (const text of acted.failures) ShowFailure(text);
    if (acted.told !== "") TellAfter(acted.told, toldAfter);
  }

  // The address names the picture shown, so that a teacher can hand it out; it is replaced, not
  // added to the history. While the origin follows the pointer it waits for the origin to be fixed.
  function ShowLesson() {
    const address = `#${state.lesson}`;
    if (state.closed || following || address === shownAddress) return;
    shownAddress = address;
    try {
      history.replaceState(history.state, "", address);
    } catch {
      location.replace(address);
    }
  }
  // An address typed or pasted over this one opens its picture afresh.
  window.addEventListener("hashchange", () => {
    if (location.hash !== shownAddress) location.reload();
  });

  // The page closes no tab, not even one it could (opened straight at the page from a course
  // page's link): it says that the program has ended, and offers to start it again, from the
  // start-up picture.
  function End() {
    byId("stage").hidden = true;
    byId("TurnHint").hidden = true;
    byId("Ended").hidden = false;
    byId("Restart").focus();
  }
  byId("Restart").addEventListener("click", () => location.replace(location.href.split("#")[0]));

  function FocusShown() {
    if (shownFocus !== "" && document.activeElement !== byId(shownFocus)) byId(shownFocus).focus();
  }

  let toldTimer = 0;
  function TellAfter(text, seconds) {
    if (seconds > 0) toldTimer = setTimeout(() => Tell(text), seconds * 1000);
    else Tell(text);
  }
  function DropTold() {
    clearTimeout(toldTimer);
    toldTimer = 0;
  }
  // What changed, read out once by a screen reader; once the failure boxes are closed, as the
  // desktop's: a message read while a box is open would be cut off by the box's.
  let toldLater = "";
  let tellings = 0;
  function Tell(text) {
    tellings += 1;
    if (byId("FailureBox").open) {
      toldLater = text;
      return;
    }
    // The same words again are read again: a text that differs only in a trailing blank.
    const region = byId("ZahyouTold");
    region.textContent = region.textContent === text ? `${text}\u00a0` : text;
  }

  // One modal box a failure, the next once it is closed.
  const failures = [];
  // The focus is taken and given back to the same field, which is no leaving it.
  let refocusing = false;
  function ShowFailure(text) {
    failures.push(text);
    const box = byId("FailureBox");
    if (!box.open) NextFailure();
  }
  // Once the last box is closed the focus is back where the window has it. Chromium gives a field
  // its focus back without its caret; a focus of the page's own brings the caret back too.
  function NextFailure() {
    const box = byId("FailureBox");
    if (failures.length === 0) {
      // The box's close event comes a task after the box closed, maybe after keys that the focus
      // already took (Alt+Down opening the list): the focus given again keeps what they did.
      if (document.activeElement instanceof HTMLInputElement) {
        refocusing = true;
        document.activeElement.blur();
        refocusing = false;
      }
      FocusShown();
      if (!list.hidden && document.activeElement !== combo) OpenList(false);
      // A press that waited for the box is a later action: what it tells, or a box it opens, comes
      // before the words still waiting, which it drops if it tells words of its own.
      const press = pressAfterBox;
      pressAfterBox = null;
      const waiting = toldLater;
      toldLater = "";
      const toldBefore = tellings;
      if (press) press();
      if (waiting !== "" && tellings === toldBefore) Tell(waiting);
      return;
    }
    byId("FailureText").textContent = failures.shift();
    box.showModal();
    byId("FailureOk").focus();
  }
  byId("FailureBox").addEventListener("close", NextFailure);
  // The box keeps the keyboard until it is closed, as the desktop's does: Tab and Shift+Tab stay on
  // its one button, where Return, Space or Escape close it.
  byId("FailureBox").addEventListener("keydown", (event) => {
    if (KeyOf(event) === "Tab") event.preventDefault();
  });
  // A click in the box beside its button, or beside the box, leaves the focus on the button.
  byId("FailureBox").addEventListener("mousedown", (event) => {
    if (event.target !== byId("FailureOk")) event.preventDefault();
  });

  // Every action goes to the window, then the page shows the result; once the page is idle, it
  // gives itself the address of the picture and the window works out what the next press of 描く
  // will draw, so that neither holds up the picture.
  // An action that plays a sound (play, which says for how long) has its words told once the
  // sound has played, so that speech does not cover it; the next action drops them if they are
  // still to come.
  function Act(action, play = () => 0) {
    DropTold();
    action();
    Show(play());
    WhenIdle();
  }
  // Idle time comes rarely to a busy or hidden page (never, headless): then after a fifth of a
  // second.
  const AtIdle = window.requestIdleCallback ?
    (work) => window.requestIdleCallback(work, { timeout: 200 }) : (work) => setTimeout(work, 50);
  let idleWorkDue = false;
  function WhenIdle() {
    // While the origin follows there is nothing to do when idle.
    if (idleWorkDue || following) return;
    idleWorkDue = true;
    AtIdle(() => {
      idleWorkDue = false;
      ShowLesson();
      // While the origin follows, every move changes the frame: the curve waits for it to be fixed.
      if (!following) call.prepare();
    });
  }

  for (const name of named("button")) {
    byId(name).addEventListener("click", () => Act(() => call.click(name)));
  }
  for (const name of named("edit")) OnEdited(byId(name), (text) => call.type(name, text));
  // A field's text goes to the window after each edit; an input method's composition goes once it
  // is committed, as one edit, as the desktop's fields take it: its steps are not the user's text
  // yet. Engines differ in whether the committing input comes before or after compositionend; it
  // is passed once.
  function OnEdited(field, edited) {
    let committed = null;
    field.addEventListener("input", (event) => {
      if (event.isComposing) return;
      const passed = committed === field.value;
      committed = null;
      if (!passed) edited(field.value);
    });
    field.addEventListener("compositionend", () => {
      committed = field.value;
      edited(committed);
    });
    field.addEventListener("keydown", () => (committed = null));
  }
  for (const field of edits.keys()) EditAsOnTheDesktop(field);
  // A field of one line has no line to go to: the keys that would move its caret there do
  // nothing, as on the desktop.
  for (const field of fields.filter((f) => f !== spinField)) {
    field.addEventListener("keydown", (event) => {
      if (["ArrowUp", "ArrowDown", "PageUp", "PageDown"].includes(KeyOf(event))) {
        event.preventDefault();
      }
    });
  }
  spinField.addEventListener("keydown", (event) => {
    if (event.isComposing) return;
    const key = KeyOf(event);
    if (key === "PageUp" || key === "PageDown") event.preventDefault();
    const delta = { ArrowUp: 1, ArrowDown: -1 }[key];
    if (delta === undefined) return;
    event.preventDefault();
    Act(() => call.step(delta));
  });
  // A text field edits as the desktop's does: its own undo (Chromium's undo is one for the whole
  // page and would go on into another field), a run of typing undone at once, up to the last
  // text the program put there, and redone with Ctrl+Shift+Z until the next edit (Ctrl+Y is no
  // key of an X11 desktop's field); an undo selects again what the run replaced, a redo leaves the
  // caret after what it typed again. Left or Right on a selection puts the caret at that end of
  // it, as the browser does by itself.
  function EditAsOnTheDesktop(field) {
    const { undo, redo } = edits.get(field);
    let typing = false;
    const now = () => ({ text: field.value, start: field.selectionStart, end: field.selectionEnd,
      direction: field.selectionDirection });
    field.addEventListener("beforeinput", (event) => {
      if (event.inputType.startsWith("history")) {
        event.preventDefault();
      } else if (event.inputType !== "insertLineBreak") {
        if (!typing) undo.push(now());
        redo.length = 0;
        typing = true;
      }
    });
    // The field as it is goes to the other list. What is typed straight after a redo joins the
    // run it typed again, as the desktop's field joins them.
    const step = (from, to) => {
      to.push(now());
      const { text, start, end, direction } = from.pop();
      field.value = text;
      field.setSelectionRange(start, end, direction);
      typing = from === redo;
      field.dispatchEvent(new Event("input"));
    };
    field.addEventListener("pointerdown", () => (typing = false));
    field.addEventListener("keydown", (event) => {
      const modified = event.altKey || event.metaKey;
      const key = event.key.toLowerCase();
      if (event.ctrlKey && !modified && (key === "y" || key === "z")) {
        event.preventDefault();
        const undoing = key === "z" && !event.shiftKey;
        const redoing = key === "z" && event.shiftKey;
        if (undoing && undo.length > 0 && undo.at(-1).text !== field.value) step(undo, redo);
        else if (redoing && redo.length > 0) step(redo, undo);
        return;
      }
      const moving = KeyOf(event);
      if (!["ArrowLeft", "ArrowRight", "Home", "End"].includes(moving)) return;
      const start = field.selectionStart;
      const end = field.selectionEnd;
      // Where the caret moves, what is typed next is a run of its own; a key that moves nothing
      // (Right at the end) leaves the run going.
      const back = moving === "ArrowLeft" || moving === "Home";
      if (start !== end || (back ? start > 0 : end < field.value.length)) typing = false;
    });
  }
  HoldToRepeat(byId("UpDownUp"), 1);
  HoldToRepeat(byId("UpDownDown"), -1);

  // An arrow steps once when clicked; held down, it steps again after the window's repeat delay,
  // then at its interval, until it is let go or the pointer leaves it.
  function HoldToRepeat(arrow, delta) {
    let timer = 0;
    const stop = () => {
      clearTimeout(timer);
      timer = 0;
    };
    const repeat = () => {
      Act(() => call.step(delta));
      timer = setTimeout(repeat, layout.repeat[1]);
    };
    arrow.addEventListener("pointerdown", (event) => {
      if (event.button !== 0) return;
      stop();
      timer = setTimeout(repeat, layout.repeat[0]);
    });
    for (const type of ["pointerup", "pointerleave", "pointercancel"]) {
      arrow.addEventListener(type, stop);
    }
    arrow.addEventListener("click", () => Act(() => call.step(delta)));
  }

  // What is typed, pasted or undone in the function list is typing, even when it reads as an
  // entry; only the drop-down list picks.
  OnEdited(combo, (text) => Act(() => call.type(combo.id, text)));

  // The function list's drop-down: opened by its arrow, Alt+Down or F4; while open, the arrow
  // keys move through it, Return or a click picks, Escape or a click elsewhere closes it. Closed,
  // the arrow and page keys step to the next or previous function at once, as on the desktop.
  const list = byId("KansuuList");
  let highlighted = -1;
  // The entry picked last: typing selects none, but the drop-down opens at it, and Return picks it,
  // as the desktop's list keeps its current row.
  let pickedLast = 0;
  function ShowKansuuList() {
    if (state.comboIndex >= 0) pickedLast = state.comboIndex;
    if (list.children.length !== state.comboItems.length) {
      list.replaceChildren(...state.comboItems.map((item, index) => {
        const option = document.createElement("li");
        option.id = `KansuuOption${index}`;
        option.setAttribute("role", "option");
        option.textContent = item;
        option.addEventListener("click", () => PickFromList(index));
        return option;
      }));
    }
  }
  function Highlight(index) {
    highlighted = index;
    [...list.children].forEach((option, k) => option.setAttribute("aria-selected", k === index));
    if (index >= 0) combo.setAttribute("aria-activedescendant", list.children[index].id);
    else combo.removeAttribute("aria-activedescendant");
  }
  // Opened by a finger, its rows are tall enough to tap.
  function OpenList(open, byFinger = false) {
    const rowHeight = `${Math.max(layout.controls[combo.id].itemHeight,
      byFinger ? Math.ceil(24 / zoom) : 0)}px`;
    for (const option of list.children) option.style.height = option.style.lineHeight = rowHeight;
    list.hidden = !open;
    byId("KansuuShade").hidden = !open;
    combo.setAttribute("aria-expanded", open);
    Highlight(open ? pickedLast : -1);
  }
  // The desktop's list puts a picked entry's text into the field afresh, also the text already
  // there: the caret at its end, and the field's undo started again.
  function PickFromList(index) {
    OpenList(false);
    Act(() => call.pick(index));
    combo.setSelectionRange(combo.value.length, combo.value.length);
    ForgetEdits(combo);
  }
  // The arrow opens the list when pressed, as the desktop's does, also when the press first took
  // the focus from a field whose failure box is then shown.
  byId("KansuuDrop").addEventListener("pointerdown", (event) => {
    OpenList(list.hidden, event.pointerType === "touch");
  });
  combo.addEventListener("blur", () => {
    if (!refocusing) OpenList(false);
  });
  // The press on the shade closes the list and does nothing more: the click that follows it is
  // swallowed, also where a finger's tap makes it on the control under the finger once the shade
  // has gone. A new press or a key ends the wait for it.
  let swallowClick = false;
  byId("KansuuShade").addEventListener("pointerdown", () => {
    OpenList(false);
    swallowClick = true;
  });
  for (const type of ["pointerdown", "keydown"]) {
    window.addEventListener(type, (event) => {
      if (event.target !== byId("KansuuShade")) swallowClick = false;
    }, { capture: true });
  }
  window.addEventListener("click", (event) => {
    if (!swallowClick) return;
    swallowClick = false;
    event.stopPropagation();
    event.preventDefault();
  }, { capture: true });
  combo.addEventListener("keydown", (event) => {
    // The keys of an input method's composition are its own.
    if (event.isComposing) return;
    // Shift steps as the plain key does.
    const modified = event.altKey || event.ctrlKey || event.metaKey;
    const key = KeyOf(event);
    const toggles = key === "F4" || (event.altKey && ["ArrowDown", "ArrowUp"].includes(key));
    const delta = { ArrowUp: -1, PageUp: -1, ArrowDown: 1, PageDown: 1 }[key];
    if (toggles) {
      OpenList(list.hidden);
    } else if (!list.hidden && key === "Escape") {
      OpenList(false);
    } else if (!list.hidden && key === "Tab") {
      // The open drop-down keeps the keyboard: Tab moves the focus nowhere.
    } else if (!list.hidden && key === "Enter" && highlighted >= 0) {
      PickFromList(highlighted);
    } else if (!list.hidden && delta !== undefined && !modified) {
      Highlight(Math.min(Math.max(highlighted + delta, 0), list.children.length - 1));
    } else if (!list.hidden && event.key.length === 1) {
      // The open drop-down has the keyboard: a character types nothing into the field.
    } else if (delta !== undefined && !modified) {
      Act(() => call.stepList(delta));
    } else {
      return;
    }
    event.preventDefault();
  });

  // A wheel over the focused function list steps through it, a notch an entry, as the desktop's list
  // does; over a list without the focus it does nothing (and scrolls nothing either way).
  let wheelTurned = 0;
  combo.addEventListener("wheel", (event) => {
    event.preventDefault();
    if (document.activeElement !== combo || !list.hidden) return;
    wheelTurned += event.deltaY / [100, 3, 1][event.deltaMode];
    while (Math.abs(wheelTurned) >= 1) {
      const delta = Math.sign(wheelTurned);
      wheelTurned -= delta;
      Act(() => call.stepList(delta));
    }
  }, { passive: false });

  // The focus moves as on the desktop: a control that takes the focus takes it when pressed (also
  // a button, which some browsers leave unfocused), and a press anywhere else in the window, on a
  // panel, a label, a spin arrow or the fixed graph area, leaves it where it was. The graph area
  // takes it only while the origin follows the pointer.
  function TakesFocus(element) {
    return layout.tabOrder.includes(element.id) && element.tabIndex >= 0 && !element.disabled;
  }
  // A press that moves the focus out of a field whose failure box then opens goes on once the box
  // is closed, as on the desktop: the list's arrow opens the list, the graph area fixes the origin.
  let pressAfterBox = null;
  windowElement.addEventListener("pointerdown", (event) => {
    // The list's arrow is part of the list, a field's pad part of the field.
    const padded = event.target.dataset.field;
    const target = event.target === byId("KansuuDrop") ? combo
      : padded !== undefined ? byId(padded) : event.target;
    if (TakesFocus(target) && !(target instanceof HTMLInputElement && target === event.target)) {
      target.focus();
    }
    // Beside a field, the caret goes to the end of its text nearer the press.
    if (padded !== undefined) {
      const [left, , width] = layout.controls[target.id].bounds;
      const end = (event.clientX - windowLeft) / zoom < left + width / 2 ? 0 : target.value.length;
      target.setSelectionRange(end, end);
    }
    if (byId("FailureBox").open) {
      event.stopPropagation();
      if (event.target === canvas) pressAfterBox = () => PressAreaLate(event);
      if (event.target === byId("KansuuDrop")) pressAfterBox = () => OpenList(true);
    }
  }, { capture: true });
  windowElement.addEventListener("mousedown", (event) => {
    if (!(TakesFocus(event.target) && event.target instanceof HTMLInputElement)) {
      event.preventDefault();
    }
  }, { capture: true });
  // The middle button pastes the selection into the field it presses, as on X11, and nowhere else:
  // an engine would paste it into the focused field, wherever the button is pressed.
  for (const type of ["mouseup", "auxclick"]) {
    windowElement.addEventListener(type, (event) => {
      if (event.button === 1 && !(event.target instanceof HTMLInputElement)) event.preventDefault();
    }, { capture: true });
  }
  // Whether the focus is being moved with the keyboard.
  let tabbing = false;
  windowElement.addEventListener("keydown", (event) => (tabbing = KeyOf(event) === "Tab"), {
    capture: true,
  });
  windowElement.addEventListener("keyup", () => (tabbing = false));
  // The window hears of each move of the focus to another of its controls; the focus going to
  // the failure box or to another tab, and coming back, is no move.
  windowElement.addEventListener("focusin", (event) => {
    const name = event.target.id;
    if (name !== shownFocus && layout.tabOrder.includes(name)) Act(() => call.focus(name));
    // A field reached with the keyboard has its text selected, so that typing replaces it.
    if (tabbing && event.target instanceof HTMLInputElement) event.target.select();
  });
  // An arrow key on a button moves the focus to the control before or after it, as on the desktop,
  // also with Ctrl.
  windowElement.addEventListener("keydown", (event) => {
    const forward = { ArrowLeft: false, ArrowUp: false, ArrowRight: true, ArrowDown: true }[
      KeyOf(event)];
    if (forward === undefined || !(event.target instanceof HTMLButtonElement)) return;
    if (event.altKey || event.metaKey) return;
    const stops = layout.tabOrder.map(byId).filter(TakesFocus);
    const here = stops.indexOf(event.target);
    if (here < 0) return;
    event.preventDefault();
    tabbing = true;
    stops[(here + (forward ? 1 : stops.length - 1)) % stops.length].focus();
    tabbing = false;
  });

  // The graph area's pixel under a pointer, in the window's own pixels: from where the window is
  // placed and its scale, whatever an engine measures inside a scaled element.
  function AreaPoint(event) {
    const [areaLeft, areaTop] = layout.controls[canvas.id].bounds;
    return [
      Math.floor((event.clientX - windowLeft) / zoom - areaLeft),
      Math.floor((event.clientY - windowTop) / zoom - areaTop),
    ];
  }
  // A mouse moves the origin and a press fixes it; a finger moves it and fixes it where it lifts.
  // A second finger makes it a pinch, which zooms the page: the origin goes back to where it was
  // when the first finger touched, and stays in the mode.
  const fingers = new Set();
  let pinched = false;
  let gentenBefore = null;
  // The origin now, from the state as it is now: a move alone does not ask for it.
  function Genten() {
    Show();
    return state.genten;
  }
  // While the origin follows, a move changes nothing the page shows but the picture, unless it
  // fails: the page copies the picture, and asks for the rest only then (a quarter of a move).
  canvas.addEventListener("pointermove", (event) => {
    if (!following || pinched) return;
    if (call.pointerMove(...AreaPoint(event))) Show();
    else ShowPicture();
  });
  function PressArea(event) {
    if (!following) return;
    if (event.pointerType === "mouse") {
      Act(() => call.pointerDown());
      return;
    }
    if (fingers.size === 0) gentenBefore = Genten();
    fingers.add(event.pointerId);
    if (fingers.size > 1) Pinched();
    if (!pinched) Act(() => call.pointerMove(...AreaPoint(event)));
  }
  // A press that waited for a failure box: the finger has lifted meanwhile, so it only moves.
  function PressAreaLate(event) {
    if (event.pointerType === "mouse") PressArea(event);
    else if (following) Act(() => call.pointerMove(...AreaPoint(event)));
  }
  function Pinched() {
    if (!pinched) Act(() => call.pointerMove(...gentenBefore));
    pinched = true;
  }
  function FingerLifted(event) {
    if (!fingers.delete(event.pointerId)) return;
    if (event.type === "pointercancel") Pinched();
    if (following && !pinched) {
      Act(() => {
        call.pointerMove(...AreaPoint(event));
        call.pointerDown();
      });
    }
    if (fingers.size === 0) pinched = false;
  }
  canvas.addEventListener("pointerdown", PressArea);
  canvas.addEventListener("pointerup", FingerLifted);
  canvas.addEventListener("pointercancel", FingerLifted);

  // The hearing mode: Alt+T from any control (Option+T on a Mac, which would type "†"), then
  // the mode's keys on the graph area; Tab leaves it for the next control.
  windowElement.addEventListener("keydown", (event) => {
    if (!event.altKey || event.ctrlKey || event.metaKey || event.code !== "KeyT") return;
    event.preventDefault();
    event.stopPropagation();
    if (!event.isComposing && !byId("FailureBox").open) Hear("Alt+T", false);
  }, { capture: true });
  function Hear(key, shift) {
    let taken = false;
    Act(() => (taken = call.hearingKey(key, shift)), PlayHeard);
    return taken;
  }
  // The sound the mode made, played through Web Audio, each through a gain of its own: a new one
  // cuts the one before short, and leaving the mode stops it (Show), fading it out over a few
  // milliseconds, as a sound stopped dead in the middle of a wave clicks.
  const kFadeSeconds = 0.005;
  function StopSound() {
    if (playing === null) return;
    const { source, gain } = playing;
    const now = audio.currentTime;
    gain.gain.setValueAtTime(1, now);
    gain.gain.linearRampToValueAtTime(0, now + kFadeSeconds);
    source.stop(now + kFadeSeconds);
    playing = null;
  }
  // Plays what the mode made; how long it lasts in seconds, 0 for nothing played.
  function PlayHeard() {
    const at = call.takeSound();
    const frames = new Int32Array(module.HEAPU8.buffer, at, 1)[0];
    if (frames === 0) return 0;
    StopSound();
    const samplesAt = new Uint32Array(module.HEAPU8.buffer, at + 4, 1)[0];
    const samples = new Int16Array(module.HEAPU8.buffer, samplesAt, frames * 2);
    audio ??= new (window.AudioContext || window.webkitAudioContext)();
    if (audio.state === "suspended") audio.resume();
    const buffer = audio.createBuffer(2, frames, 48000);
    for (let channel = 0; channel < 2; ++channel) {
      const data = buffer.getChannelData(channel);
      for (let k = 0; k < frames; ++k) data[k] = samples[2 * k + channel] / 32768;
    }
    const source = audio.createBufferSource();
    source.buffer = buffer;
    const gain = audio.createGain();
    source.connect(gain).connect(audio.destination);
    source.start();
    playing = { source, gain };
    return frames / 48000;
  }

  canvas.addEventListener("keydown", (event) => {
    const key = KeyOf(event);
    if (hearing) {
      if (key !== "Tab" && Hear(key, event.shiftKey)) event.preventDefault();
      return;
    }
    let taken = false;
    Act(() => (taken = call.keyDown(canvas.id, key, event.shiftKey)));
    if (taken) event.preventDefault();
  });

  function Refit() {
    Fit();
    Act(() => call.setRatio(Ratio()));
  }
  window.addEventListener("resize", Refit);
  // The window moved to a screen of another pixel ratio keeps its size: no resize says so.
  function WatchRatio() {
    const ratio = matchMedia(`(resolution: ${window.devicePixelRatio || 1}dppx)`);
    ratio.addEventListener("change", () => {
      Refit();
      WatchRatio();
    }, { once: true });
  }
  WatchRatio();

  // From a web server the page keeps itself for a class with no network, and can be installed with
  // an icon of its own (kinji-sw.js and kinji.webmanifest beside it); opened from a file it needs
  // neither, and a server without them leaves the page as it is.
  function OfferOffline() {
    if (location.protocol !== "http:" && location.protocol !== "https:") return;
    const manifest = document.createElement("link");
    manifest.rel = "manifest";
    manifest.href = "kinji.webmanifest";
    document.head.append(manifest);
    navigator.serviceWorker?.register("kinji-sw.js").catch(() => {});
  }

  Fit(firstViewport);
  call.start(Ratio());
  if (location.hash.length > 1) call.openLesson(location.hash.slice(1));
  Show();
  performance.mark("kinji-first-picture");
  // Moving the focus lays the page out at once; at the first frame the browser does that anyway,
  // so the focus waits for it, and the page starts in short tasks instead of one long one.
  requestAnimationFrame(() => setTimeout(() => {
    started = true;
    if (!byId("FailureBox").open) FocusShown();
    document.body.dataset.ready = "true";
    WhenIdle();
    OfferOffline();
  }));
})(kinjiModule);
