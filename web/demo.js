// The demo page: the welcome example in the element, Update and Read-only,
// and the schema and the process definition that Update writes.
import './pathvane-editor.js';

const editor = document.getElementById('editor');
const show = () => {
    document.getElementById('schema').textContent = editor.schema.replaceAll('-br-', '\n');
    document.getElementById('flowxml').textContent = editor.flowxml;
    document.getElementById('status').textContent = editor.flowerror;
};

await customElements.whenDefined('pathvane-editor');
const welcome = await (await fetch('welcome-campaign.pvd')).text();
editor.schema = welcome.replace(/\r?\n$/, '').replaceAll(/\r?\n/g, '-br-');
await editor.ready;
await editor.updateSchema();
show();

document.getElementById('update').addEventListener('click', async () => {
    await editor.updateSchema();
    show();
});
document.getElementById('readonly').addEventListener('change', (e) => {
    editor.readonly = e.target.checked;
});
editor.addEventListener('change', () => {
    document.getElementById('status').textContent = 'Edited: press Update to write the schema.';
});
