// The chart of every level as hand-written SVG: wins in percent against the
// fighter's level, with the 50% line, the exact odds as a line, the measured
// levels as points with their 95% intervals, and the answer marked. The
// numbers and every word are the core's (its FightChart); this only draws
// them.

const NS = "http://www.w3.org/2000/svg";
const W = 600, H = 270;
const LEFT = 44, RIGHT = 12, TOP = 12, BOTTOM = 56;

const x = (level) => LEFT + ((level - 1) / 19) * (W - LEFT - RIGHT);
const y = (percent) => TOP + (1 - percent / 100) * (H - TOP - BOTTOM);

function el(name, attributes, text) {
  const node = document.createElementNS(NS, name);
  for (const [key, value] of Object.entries(attributes)) node.setAttribute(key, String(value));
  if (text !== undefined) node.textContent = text;
  return node;
}

export function drawChart(figure, chart) {
  const svg = el("svg", { viewBox: `0 0 ${W} ${H}`, role: "img", "aria-label": chart.description });
  for (let p = 0; p <= 100; p += 20) {
    svg.append(el("line", { class: "grid", x1: LEFT, x2: W - RIGHT, y1: y(p), y2: y(p) }));
    svg.append(el("text", { x: LEFT - 6, y: y(p) + 4, "text-anchor": "end" }, String(p)));
  }
  for (let level = 1; level <= 20; level++) {
    svg.append(el("text", { x: x(level), y: H - BOTTOM + 16, "text-anchor": "middle" }, String(level)));
  }
  svg.append(el("line", { class: "axis", x1: LEFT, x2: LEFT, y1: TOP, y2: H - BOTTOM }));
  svg.append(el("line", { class: "axis", x1: LEFT, x2: W - RIGHT, y1: H - BOTTOM, y2: H - BOTTOM }));
  svg.append(el("text", { x: (LEFT + W - RIGHT) / 2, y: H - BOTTOM + 32, "text-anchor": "middle" }, chart.levelAxis));
  svg.append(el("text", { x: 12, y: TOP + (H - TOP - BOTTOM) / 2, transform: `rotate(-90 12 ${TOP + (H - TOP - BOTTOM) / 2})`, "text-anchor": "middle" }, chart.winsAxis));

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

  // The legend, one entry for each series shown.
  const entries = [["half", chart.halfName]];
  if (chart.exact.length) entries.push(["exact", chart.exactName]);
  if (chart.measured.length) entries.push(["measured", chart.measuredName]);
  if (chart.answer) entries.push(["answer", chart.answerName]);
  let at = LEFT;
  const row = H - 12;
  for (const [kind, name] of entries) {
    if (kind === "measured") svg.append(el("circle", { class: kind, cx: at + 8, cy: row - 4, r: 3.5 }));
    else if (kind === "answer") svg.append(el("circle", { class: kind, cx: at + 8, cy: row - 4, r: 6 }));
    else svg.append(el("line", { class: kind, x1: at, x2: at + 16, y1: row - 4, y2: row - 4 }));
    svg.append(el("text", { class: "legend", x: at + 22, y: row }, name));
    at += 30 + name.length * 6.5;
  }
  figure.replaceChildren(svg);
}
