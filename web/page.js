// The page's part of the window: it lays the window out to fit the viewport, passes each user
// action to the window's behaviour (compiled from C++, KinjiModule) and shows what the controls
// hold afterwards. It decides nothing. The module is compiled as the page loads, so that the
// first picture is there when the page has loaded.
"use strict";

const kWidth = 1020;
const kHeight = 556;

const byId = (id) => document.getElementById(id);

(function Start(module) {
  const call = {
    start: module.cwrap("KinjiStart", null, ["number"]),
    setRatio: module.cwrap("KinjiSetRatio", null, ["number"]),
    state: module.cwrap("KinjiState", "string", []),
    pixels: module.cwrap("KinjiPixels", "number", []),
    pixelWidth: module.cwrap("KinjiPixelWidth", "number", []),
    pixelHeight: module.cwrap("KinjiPixelHeight", "number", []),
    click: module.cwrap("KinjiClick", null, ["string"]),
    type: module.cwrap("KinjiType", null, ["string", "string"]),
    focus: module.cwrap("KinjiFocus", null, ["string"]),
    pick: module.cwrap("KinjiPick", null, ["number"]),
    stepList: module.cwrap("KinjiStepList", null, ["number"]),
    step: module.cwrap("KinjiStep", null, ["number"]),
    pointerMove: module.cwrap("KinjiPointerMove", null, ["number", "number"]),
    pointerDown: module.cwrap("KinjiPointerDown", null, []),
    keyDown: module.cwrap("KinjiKeyDown", "boolean", ["number", "boolean"]),
  };

  const windowElement = byId("window");
  const canvas = byId("ImageZahyou");
  const context = canvas.getContext("2d");
  const combo = byId("ComboBoxKansuu");
  let scale = 1;
  let shownPicture = -1;
  let following = false;
  // The control that holds the focus as the window last said; "" for none.
  let shownFocus = "";
  let state = null;

  // The whole window, scaled down where the viewport is smaller; the graph at the screen's
  // resolution.
  function Ratio() {
    return (window.devicePixelRatio || 1) * scale;
  }

  function Fit() {
    scale = Math.min(1, window.innerWidth / kWidth, window.innerHeight / kHeight);
    windowElement.style.transform = scale < 1 ? `scale(${scale})` : "";
  }

  function ShowPicture(state) {
    if (state.pictures === shownPicture) return;
    shownPicture = state.pictures;
    const width = call.pixelWidth();
    const height = call.pixelHeight();
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
    }
    const start = call.pixels();
    const bytes = new Uint8ClampedArray(module.HEAPU8.buffer, start, width * height * 4);
    context.putImageData(new ImageData(bytes, width, height), 0, 0);
  }

  function SetText(id, text) {
    const element = byId(id);
    if (element.textContent !== text) element.textContent = text;
  }

  function SetValue(id, text) {
    const element = byId(id);
    if (element.value !== text) element.value = text;
  }

  // What the controls hold, where the focus is, and the failures to show.
  function Show() {
    const first = state === null;
    state = JSON.parse(call.state());
    // The controls that take the focus, in the window's tab order, after (and so over) the panels.
    if (first) for (const name of state.tabOrder) windowElement.append(byId(name));
    if (state.closed) {
      document.body.replaceChildren();
      return;
    }
    document.title = state.caption;
    for (const id of ["PanelOne", "PanelGenten", "PanelByouga"]) SetText(id + "Caption", state[id]);
    for (const id of ["ButtonOne", "ButtonGenten", "ButtonByouga", "ButtonClose"]) {
      SetText(id, state[id]);
    }
    const list = byId("KansuuList");
    if (list.children.length !== state.comboItems.length) {
      list.replaceChildren(...state.comboItems.map((item) => new Option(item)));
    }
    if (document.activeElement !== combo) SetValue("ComboBoxKansuu", state.comboText);
    SetText("PanelG", state.panelG);
    byId("PanelG").style.fontSize = state.panelGSize > 0 ? `${state.panelGSize}pt` : "";
    SetText("LabelKousuu", state.label);
    SetValue("EditOne", state.editOne);
    SetValue("EditKousuu", state.editKousuu);
    byId("EditKousuu").setAttribute("aria-valuenow", state.editKousuu);
    for (const [id, name] of Object.entries(state.names)) byId(id).setAttribute("aria-label", name);
    SetText("ZahyouDescription", state.description);
    // While the origin follows the pointer the graph area is a tab stop, as on the desktop.
    following = state.following;
    canvas.tabIndex = following ? 0 : -1;
    canvas.classList.toggle("following", following);
    if (state.focus !== shownFocus) {
      shownFocus = state.focus;
      if (!byId("FailureBox").open) FocusShown();
    }
    ShowPicture(state);
    for (const text of state.failures) ShowFailure(text);
  }

  function FocusShown() {
    if (shownFocus !== "" && document.activeElement !== byId(shownFocus)) byId(shownFocus).focus();
  }

  // One modal box a failure, the next once it is closed.
  const failures = [];
  function ShowFailure(text) {
    failures.push(text);
    const box = byId("FailureBox");
    if (!box.open) NextFailure();
  }
  // Once the last box is closed the focus is back where the window has it.
  function NextFailure() {
    const box = byId("FailureBox");
    if (failures.length === 0) {
      FocusShown();
      return;
    }
    byId("FailureText").textContent = failures.shift();
    box.showModal();
    byId("FailureOk").focus();
  }
  byId("FailureBox").addEventListener("close", NextFailure);

  // Every action goes to the window, then the page shows the result.
  function Act(action) {
    action();
    Show();
  }

  for (const id of ["ButtonOne", "ButtonGenten", "ButtonByouga", "ButtonClose"]) {
    byId(id).addEventListener("click", () => Act(() => call.click(id)));
  }
  for (const id of ["EditOne", "EditKousuu"]) {
    byId(id).addEventListener("input", (event) => call.type(id, event.target.value));
  }
  byId("EditKousuu").addEventListener("keydown", (event) => {
    const delta = { ArrowUp: 1, ArrowDown: -1 }[event.key];
    if (delta === undefined) return;
    event.preventDefault();
    Act(() => call.step(delta));
  });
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
      timer = setTimeout(repeat, state.repeat[1]);
    };
    arrow.addEventListener("pointerdown", (event) => {
      if (event.button !== 0) return;
      stop();
      timer = setTimeout(repeat, state.repeat[0]);
    });
    for (const type of ["pointerup", "pointerleave", "pointercancel"]) {
      arrow.addEventListener(type, stop);
    }
    arrow.addEventListener("click", () => Act(() => call.step(delta)));
  }

  // A pick from the list is an entry of it put in whole by the browser's list; anything else,
  // typed, pasted or undone, is typing, even when it reads as an entry.
  combo.addEventListener("input", (event) => {
    const index = [...byId("KansuuList").children].findIndex((o) => o.value === combo.value);
    const fromList = event.inputType === undefined || event.inputType === "insertReplacementText";
    Act(() => (index >= 0 && fromList ? call.pick(index) : call.type("ComboBoxKansuu", combo.value)));
  });
  combo.addEventListener("keydown", (event) => {
    const delta = { ArrowUp: -1, PageUp: -1, ArrowDown: 1, PageDown: 1 }[event.key];
    if (delta === undefined || event.altKey || event.ctrlKey || event.metaKey || event.shiftKey) {
      return;
    }
    event.preventDefault();
    Act(() => call.stepList(delta));
  });

  // The focus moves as on the desktop: a control that takes the focus takes it when pressed (also
  // a button, which some browsers leave unfocused), and a press anywhere else in the window, on a
  // panel, a label, a spin arrow or the fixed graph area, leaves it where it was. The graph area
  // takes it only while the origin follows the pointer.
  function TakesFocus(element) {
    return state.tabOrder.includes(element.id) && element.tabIndex >= 0 && !element.disabled;
  }
  windowElement.addEventListener("pointerdown", (event) => {
    if (TakesFocus(event.target) && !(event.target instanceof HTMLInputElement)) {
      event.target.focus();
    }
  }, { capture: true });
  windowElement.addEventListener("mousedown", (event) => {
    if (!(TakesFocus(event.target) && event.target instanceof HTMLInputElement)) {
      event.preventDefault();
    }
  }, { capture: true });
  // The window hears of each move of the focus to another of its controls; the focus going to
  // the failure box or to another tab, and coming back, is no move.
  windowElement.addEventListener("focusin", (event) => {
    const name = event.target.id;
    if (name !== shownFocus && state.tabOrder.includes(name)) Act(() => call.focus(name));
  });
  // An arrow key on a button moves the focus to the control before or after it, as on the desktop.
  windowElement.addEventListener("keydown", (event) => {
    const forward = { ArrowLeft: false, ArrowUp: false, ArrowRight: true, ArrowDown: true }[event.key];
    if (forward === undefined || !(event.target instanceof HTMLButtonElement)) return;
    if (event.altKey || event.ctrlKey || event.metaKey) return;
    const stops = state.tabOrder.map(byId).filter(TakesFocus);
    const here = stops.indexOf(event.target);
    if (here < 0) return;
    event.preventDefault();
    stops[(here + (forward ? 1 : stops.length - 1)) % stops.length].focus();
  });

  // The graph area's pixel under a pointer, in the window's own pixels.
  function AreaPoint(event) {
    const box = canvas.getBoundingClientRect();
    return [
      Math.floor(((event.clientX - box.left) * 1020) / box.width),
      Math.floor(((event.clientY - box.top) * 462) / box.height),
    ];
  }
  // A mouse moves the origin and a press fixes it; a finger moves it and fixes it where it lifts.
  canvas.addEventListener("pointermove", (event) => {
    if (following) Act(() => call.pointerMove(...AreaPoint(event)));
  });
  canvas.addEventListener("pointerdown", (event) => {
    if (!following) return;
    if (event.pointerType === "mouse") {
      Act(() => call.pointerDown());
    } else {
      Act(() => call.pointerMove(...AreaPoint(event)));
    }
  });
  canvas.addEventListener("pointerup", (event) => {
    if (!following || event.pointerType === "mouse") return;
    Act(() => {
      call.pointerMove(...AreaPoint(event));
      call.pointerDown();
    });
  });

  const kKeys = ["ArrowLeft", "ArrowUp", "ArrowRight", "ArrowDown", "Enter", " ", "Escape"];
  canvas.addEventListener("keydown", (event) => {
    const key = kKeys.indexOf(event.key);
    if (key < 0) return;
    let taken = false;
    Act(() => (taken = call.keyDown(key, event.shiftKey)));
    if (taken) event.preventDefault();
  });

  window.addEventListener("resize", () => {
    Fit();
    Act(() => call.setRatio(Ratio()));
  });

  Fit();
  call.start(Ratio());
  Show();
  performance.mark("kinji-first-picture");
  document.body.dataset.ready = "true";
})(KinjiModule());
