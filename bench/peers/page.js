// What the runner measures inside the page, one peer per page: the load of
// a diagram to its first paint, its save, and one move of a drag of 200
// nodes with the paint that shows it. Times in milliseconds.

// After the next frame has been painted: a task queued from a frame's
// callback runs once that frame is out.
function painted() {
  return new Promise((resolve) => {
    requestAnimationFrame(() => {
      const channel = new MessageChannel();
      channel.port1.onmessage = () => resolve();
      channel.port2.postMessage(0);
    });
  });
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

const kDragged = 200;
const kMoves = 15;
const kSaves = 5;

const peers = {
  bpmn: {
    async load(text) {
      this.modeler = new BpmnJS({ container: '#canvas' });
      await this.modeler.importXML(text);
    },
    async save() {
      const { xml } = await this.modeler.saveXML();
      return xml.length;
    },
    // The drag preview of bpmn-js's move, as a person starts it: the first
    // tasks selected, a press on the first, then moves between two places,
    // which bpmn-js takes from the document while it drags.
    startDrag() {
      const registry = this.modeler.get('elementRegistry');
      const tasks = registry.filter((e) => e.type === 'bpmn:Task').slice(0, kDragged);
      this.modeler.get('selection').select(tasks);
      const first = tasks[0];
      const box = registry.getGraphics(first).getBoundingClientRect();
      this.press = { x: box.left + box.width / 2, y: box.top + box.height / 2 };
      registry.getGraphics(first).dispatchEvent(this.mouse('mousedown', 0, 0));
      document.dispatchEvent(this.mouse('mousemove', 10, 10));
      if (!this.modeler.get('dragging').context()) throw new Error('the press started no drag');
    },
    dragTo(dx, dy) {
      document.dispatchEvent(this.mouse('mousemove', dx, dy));
    },
    endDrag() {
      this.modeler.get('dragging').cancel();
    },
    mouse(type, dx, dy) {
      return new MouseEvent(type, {
        clientX: this.press.x + dx,
        clientY: this.press.y + dy,
        button: 0,
        buttons: 1,
        bubbles: true,
      });
    },
  },
  joint: {
    async load(text) {
      this.graph = new joint.dia.Graph({}, { cellNamespace: joint.shapes });
      this.paper = new joint.dia.Paper({
        el: document.getElementById('canvas'),
        model: this.graph,
        width: 1280,
        height: 1024,
        cellViewNamespace: joint.shapes,
      });
      this.graph.fromJSON(JSON.parse(text));
    },
    async save() {
      return JSON.stringify(this.graph.toJSON()).length;
    },
    // JointJS moves what a drag of a selection moves: every selected
    // element by the pointer's offset, its links following.
    startDrag() {
      this.dragged = this.graph.getElements().filter((e) => e.id.startsWith('task')).slice(0, kDragged);
      this.at = { x: 0, y: 0 };
      this.start = this.dragged[0].position().x;
    },
    dragTo(dx, dy) {
      const by = { x: dx - this.at.x, y: dy - this.at.y };
      this.graph.startBatch('move');
      for (const element of this.dragged) element.translate(by.x, by.y);
      this.graph.stopBatch('move');
      this.at = { x: dx, y: dy };
    },
    endDrag() {
      if (this.dragged[0].position().x === this.start) throw new Error('the drag moved nothing');
    },
  },
};

window.pvLoad = async (peer, text) => {
  const started = performance.now();
  await peers[peer].load(text);
  await painted();
  return performance.now() - started;
};

window.pvSave = async (peer) => {
  const times = [];
  for (let i = 0; i < kSaves; ++i) {
    const started = performance.now();
    await peers[peer].save();
    times.push(performance.now() - started);
  }
  return median(times);
};

window.pvDrag = async (peer) => {
  const p = peers[peer];
  p.startDrag();
  await painted();
  const times = [];
  for (let i = 0; i < kMoves; ++i) {
    const [dx, dy] = i % 2 === 0 ? [37, 23] : [61, 41];
    const started = performance.now();
    p.dragTo(dx, dy);
    await painted();
    times.push(performance.now() - started);
  }
  p.endDrag();
  return median(times);
};
