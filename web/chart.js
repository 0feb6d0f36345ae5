// The chart of every level as hand-written SVG: wins in percent against the
// fighter's level, with the 50% line, the exact odds as a line, the measured
// levels as points with their 95% intervals, and the answer marked. The
// numbers and every word are the core's (its FightChart); this only draws
// them.
//
// It is drawn one unit to a CSS pixel at the figure's own width, up to
// WIDEST, so that its labels keep their size on a phone rather than shrink
// with a drawing made for a desktop; wider figures scale it up. A change of
// the figure's width draws it again.

const NS = "http://www.w3.org/2000/svg";
const WIDEST = 600, NARROWEST = 280;
const FONT = 12;  // the labels' size in units, so in CSS pixels on a phone
const LEFT = 44, RIGHT = 12, TOP = 12, PLOT = 202;
const ROW = FONT + 8;  // a legend row

const drawn = new WeakMap();  // figure -> {chart, width}
const resizes = typeof ResizeObserver === "undefined" ? null : new ResizeObserver((entries) => {
  for (const { target } of entries) {
    const last = drawn.get(target);
    if (last && chartWidth(target) !== last.width) drawChart(target, last.chart);
  }
});

function chartWidth(figure) {
  return Math.max(NARROWEST, Math.min(WIDEST, Math.floor(figure.clientWidth) || WIDEST));
}

function el(name, attributes, text) {
  const node = document.createElementNS(NS, name);
  for (const [key, value] of Object.entries(attributes)) node.setAttribute(key, String(value));
  if (text !== undefined) node.textContent = text;
  return node;
}

export function drawChart(figure, chart) {
  const W = chartWidth(figure);
  if (!drawn.has(figure) && resizes) resizes.observe(figure);
  drawn.set(figure, { chart, width: W });
  const x = (level) => LEFT + ((level - 1) / 19) * (W - LEFT - RIGHT);
  const y = (percent) => TOP + (1 - percent / 100) * PLOT;
  const bottom = TOP + PLOT;

  const svg = el("svg", { role: "img", "aria-label": chart.description });
  svg.style.fontSize = `${FONT}px`;
  figure.replaceChildren(svg);
  for (let p = 0; p <= 100; p += 20) {
    svg.append(el("line", { class: "grid", x1: LEFT, x2: W - RIGHT, y1: y(p), y2: y(p) }));
    svg.append(el("text", { x: LEFT - 6, y: y(p) + FONT / 3, "text-anchor": "end" }, String(p)));
  }
  // Every level where two digits fit between the ticks, else every second or fifth.
  const tick = (W - LEFT - RIGHT) / 19;
  const step = [1, 2, 5].find((n) => n * tick >= 2.2 * FONT) ?? 5;
  for (let level = 1; level <= 20; level++) {
    if (level % step !== 0 && !(level === 1 && step === 5)) continue;
    svg.append(el("text", { x: x(level), y: bottom + FONT + 4, "text-anchor": "middle" }, String(level)));
  }
  svg.append(el("line", { class: "axis", x1: LEFT, x2: LEFT, y1: TOP, y2: bottom }));
  svg.append(el("line", { class: "axis", x1: LEFT, x2: W - RIGHT, y1: bottom, y2: bottom }));
  svg.append(el("text", { x: (LEFT + W - RIGHT) / 2, y: bottom + 2 * FONT + 10, "text-anchor": "middle" }, chart.levelAxis));
  const middle = TOP + PLOT / 2;
  svg.append(el("text", { x: FONT, y: middle, transform: `rotate(-90 ${FONT} ${middle})`, "text-anchor": "middle" }, chart.winsAxis));

  svg.append(el("line", { class: "half", x1: x(1), x2: x(20), y1: y(50), y2: y(50) }));
  if (chart.exact.length) {
    const points = chart.exact.map((p) => `${x(p.level).toFixed(1)},${y(p.percent).toFixed(1)}`).join(" ");
    svg.append(el("polyline", { class: "exact", points }));
  }
  for (const p of chart.measured) {
    svg.append(el("line", { class: "range", x1: x(p.level), x2: x(p.level), y1: y(p.low), y2: y(p.high) }));
    svg.append(el("circle", { class: "measured", cx: x(p.level), cy: y(p.percent), r: 3.5 }));
  }
  if (chart.answer) {
    svg.append(el("circle", { class: "answer", cx: x(chart.answer.level), cy: y(chart.answer.percent), r: 8 }));
  }

  // The legend, one entry for each series shown, in as many rows as the width needs.
  const entries = [["half", chart.halfName]];
  if (chart.exact.length) entries.push(["exact", chart.exactName]);
  if (chart.measured.length) entries.push(["measured", chart.measuredName]);
  if (chart.answer) entries.push(["answer", chart.answerName]);
  let at = LEFT;
  let row = bottom + 2 * FONT + 10 + ROW;
  for (const [kind, name] of entries) {
    const label = el("text", { class: "legend", x: 0, y: 0 }, name);
    svg.append(label);
    // Measured once drawn; a figure not shown yet measures nothing, and an estimate stands in.
    const width = 22 + (label.getComputedTextLength() || name.length * FONT * 0.6);
    if (at > LEFT && at + width > W - RIGHT) {
      at = LEFT;
      row += ROW;
    }
    if (kind === "measured") svg.append(el("circle", { class: kind, cx: at + 8, cy: row - FONT / 3, r: 3.5 }));
    else if (kind === "answer") svg.append(el("circle", { class: kind, cx: at + 8, cy: row - FONT / 3, r: 6 }));
    else svg.append(el("line", { class: kind, x1: at, x2: at + 16, y1: row - FONT / 3, y2: row - FONT / 3 }));
    label.setAttribute("x", at + 22);
    label.setAttribute("y", row);
    at += width + 14;
  }
  svg.setAttribute("viewBox", `0 0 ${W} ${row + 8}`);
}
