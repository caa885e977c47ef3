// The diagrams of the product-level benchmarks (bench/ScaleDiagram.h) for the
// peers: a start node above a grid of N tasks, 50 to a row at 20 model units'
// spacing, and a connector from the start node to the first task and from
// each task to the next. Pathvane shows a model unit as 6 pixels at its own
// zoom, so the peers get the same places and sizes in pixels: a task is
// 78 x 90, the start node 24 x 24, and each connector runs from the right of
// a task to the left of the next, or back to the start of the next row.

export const kColumns = 50;
const kSpacing = 20;
const kUnit = 6;

const kTask = { width: 13 * kUnit, height: 15 * kUnit };
const kStart = { x: 5 * kUnit, y: 5 * kUnit, width: 4 * kUnit, height: 4 * kUnit };

function taskBox(index) {
  return {
    x: (5 + kSpacing * (index % kColumns)) * kUnit,
    y: (5 + kSpacing * (1 + Math.floor(index / kColumns))) * kUnit,
    ...kTask,
  };
}

// The orthogonal route from one box to the next: straight across within a
// row, otherwise down from the bottom of the last task of a row, back along
// the gap between the rows and down into the top of the next one.
function route(from, to) {
  const fromMiddleY = from.y + from.height / 2;
  if (Math.abs(from.y - to.y) < 1 && to.x > from.x) {
    return [
      { x: from.x + from.width, y: fromMiddleY },
      { x: to.x, y: to.y + to.height / 2 },
    ];
  }
  const gapY = to.y - (kSpacing * kUnit - kTask.height) / 2;
  const fromX = from.x + from.width / 2;
  const toX = to.x + to.width / 2;
  return [
    { x: fromX, y: from.y + from.height },
    { x: fromX, y: gapY },
    { x: toX, y: gapY },
    { x: toX, y: to.y },
  ];
}

// Every node and connector, in the order Pathvane's generator draws them.
export function diagram(tasks) {
  const nodes = [{ id: 'start', kind: 'start', name: '', box: kStart }];
  for (let i = 0; i < tasks; ++i)
    nodes.push({ id: `task${i + 1}`, kind: 'task', name: `Task ${i + 1}`, box: taskBox(i) });
  const connectors = [];
  for (let i = 1; i < nodes.length; ++i) {
    const from = nodes[i - 1];
    const to = nodes[i];
    connectors.push({ id: `flow${i}`, from: from.id, to: to.id, points: route(from.box, to.box) });
  }
  return { nodes, connectors };
}

function escapeXml(text) {
  return text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/"/g, '&quot;');
}

// BPMN 2.0 with diagram interchange, as bpmn-js imports it.
export function bpmnXml(tasks) {
  const { nodes, connectors } = diagram(tasks);
  const process = [];
  const shapes = [];
  const incoming = new Map();
  const outgoing = new Map();
  for (const c of connectors) {
    outgoing.set(c.from, c.id);
    incoming.set(c.to, c.id);
  }
  for (const n of nodes) {
    const tag = n.kind === 'start' ? 'bpmn:startEvent' : 'bpmn:task';
    const name = n.name ? ` name="${escapeXml(n.name)}"` : '';
    const inFlow = incoming.has(n.id) ? `<bpmn:incoming>${incoming.get(n.id)}</bpmn:incoming>` : '';
    const outFlow = outgoing.has(n.id) ? `<bpmn:outgoing>${outgoing.get(n.id)}</bpmn:outgoing>` : '';
    process.push(`<${tag} id="${n.id}"${name}>${inFlow}${outFlow}</${tag}>`);
    const b = n.box;
    shapes.push(
      `<bpmndi:BPMNShape id="${n.id}_di" bpmnElement="${n.id}">` +
        `<dc:Bounds x="${b.x}" y="${b.y}" width="${b.width}" height="${b.height}" /></bpmndi:BPMNShape>`,
    );
  }
  for (const c of connectors) {
    process.push(`<bpmn:sequenceFlow id="${c.id}" sourceRef="${c.from}" targetRef="${c.to}" />`);
    const waypoints = c.points.map((p) => `<di:waypoint x="${p.x}" y="${p.y}" />`).join('');
    shapes.push(`<bpmndi:BPMNEdge id="${c.id}_di" bpmnElement="${c.id}">${waypoints}</bpmndi:BPMNEdge>`);
  }
  return (
    '<?xml version="1.0" encoding="UTF-8"?>\n' +
    '<bpmn:definitions xmlns:bpmn="http://www.omg.org/spec/BPMN/20100524/MODEL" ' +
    'xmlns:bpmndi="http://www.omg.org/spec/BPMN/20100524/DI" ' +
    'xmlns:dc="http://www.omg.org/spec/DD/20100524/DC" ' +
    'xmlns:di="http://www.omg.org/spec/DD/20100524/DI" id="campaign" targetNamespace="campaign">' +
    `<bpmn:process id="process" isExecutable="false">${process.join('')}</bpmn:process>` +
    '<bpmndi:BPMNDiagram id="diagram"><bpmndi:BPMNPlane id="plane" bpmnElement="process">' +
    `${shapes.join('')}</bpmndi:BPMNPlane></bpmndi:BPMNDiagram></bpmn:definitions>\n`
  );
}

// A JointJS graph as graph.fromJSON takes it: standard rectangles and
// circles with their labels, and links with the route's inner points as
// vertices.
export function jointJson(tasks) {
  const { nodes, connectors } = diagram(tasks);
  const cells = nodes.map((n) => ({
    type: n.kind === 'start' ? 'standard.Circle' : 'standard.Rectangle',
    id: n.id,
    position: { x: n.box.x, y: n.box.y },
    size: { width: n.box.width, height: n.box.height },
    attrs: { label: { text: n.name } },
  }));
  for (const c of connectors) {
    cells.push({
      type: 'standard.Link',
      id: c.id,
      source: { id: c.from },
      target: { id: c.to },
      vertices: c.points.slice(1, -1),
    });
  }
  return JSON.stringify({ cells });
}
