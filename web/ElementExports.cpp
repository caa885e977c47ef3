// The functions that the element's module calls, one instance of the
// module per element. Calls that may run a nested loop (input, puts,
// methods) end by telling the page they finished, since a loop that waits
// for input returns to the page long before the call is done; the page
// runs one such call at a time. Input calls only queue, so the page may
// make them while a loop waits.

#include "ElementHost.h"

#include "platform/ui/Desktop.h"
#include "platform/ui/MessageLoop.h"

#include <emscripten.h>

#include <memory>
#include <string>

// clang-format off
EM_JS(void, pv_page_finished, (), { Module.pvPage.finished(); });
// clang-format on

namespace {

std::unique_ptr<pv::web::ElementHost> host;
// What pv_get and the script's output return last; valid until the next call.
std::string answer;
std::string scriptOut;
std::string scriptErr;

pv::gfx::Rect RectOf(int x, int y, int w, int h) {
    return {x, y, x + w, y + h};
}

// The host, settled before a call that may change the diagram.
pv::web::ElementHost* Settled() {
    if (host)
        host->Settle();
    return host.get();
}

void Finish() {
    pv::ui::DispatchPending();
    if (host)
        host->Backend().Flush();
    pv_page_finished();
}

} // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void pv_start(int viewportWidth, int viewportHeight, int x, int y, int w,
                                   int h, int scale) {
    host = std::make_unique<pv::web::ElementHost>(pv::gfx::Size{viewportWidth, viewportHeight},
                                                  RectOf(x, y, w, h), scale);
    pv_page_finished();
}

EMSCRIPTEN_KEEPALIVE void pv_stop() {
    host.reset();
}

EMSCRIPTEN_KEEPALIVE void pv_close() {
    if (host)
        host->Backend().Close();
}

EMSCRIPTEN_KEEPALIVE void pv_place(int viewportWidth, int viewportHeight, int x, int y, int w,
                                   int h) {
    if (host)
        host->Place({viewportWidth, viewportHeight}, RectOf(x, y, w, h));
}

EMSCRIPTEN_KEEPALIVE void pv_set_scale(int scale) {
    if (host)
        host->Backend().SetScale(scale);
}

EMSCRIPTEN_KEEPALIVE void pv_present_all() {
    if (host)
        host->Backend().PresentAll();
}

EMSCRIPTEN_KEEPALIVE void pv_pointer(int x, int y, double time) {
    if (host)
        host->Backend().PointerAt({x, y}, time);
}

EMSCRIPTEN_KEEPALIVE void pv_button(int right, int down, double time) {
    if (host)
        host->Backend().Button(right ? pv::ui::MouseButton::Right : pv::ui::MouseButton::Left,
                               down != 0, time);
}

EMSCRIPTEN_KEEPALIVE void pv_key(int vk, int down, double time) {
    if (host)
        host->Backend().KeyAt(static_cast<uint32_t>(vk), down != 0, time);
}

EMSCRIPTEN_KEEPALIVE void pv_char(int codePoint, double time) {
    if (host)
        host->Backend().CharAt(static_cast<uint32_t>(codePoint), time);
}

EMSCRIPTEN_KEEPALIVE void pv_wheel(int lines, int horizontal) {
    if (host)
        host->Backend().Wheel(lines, horizontal != 0);
}

EMSCRIPTEN_KEEPALIVE void pv_pump() {
    Settled();
    Finish();
}

// The page is idle: the change check's text is taken now rather than at
// the next input.
EMSCRIPTEN_KEEPALIVE void pv_settle() {
    Settled();
    pv_page_finished();
}

EMSCRIPTEN_KEEPALIVE void pv_load_schema(const char* text) {
    if (host)
        host->LoadSchema(text);
    Finish();
}

EMSCRIPTEN_KEEPALIVE void pv_put_text(const char* name, const char* text) {
    if (Settled())
        host->Put(name, pv::ole::Variant(std::string(text)));
    Finish();
}

EMSCRIPTEN_KEEPALIVE void pv_put_int(const char* name, int value) {
    if (Settled())
        host->Put(name, pv::ole::Variant(static_cast<int16_t>(value)));
    Finish();
}

// 0 copy, 1 cut, 2 paste.
EMSCRIPTEN_KEEPALIVE void pv_edit(int edit) {
    using Edit = pv::web::ElementHost::Edit;
    if (Settled() && edit >= 0 && edit <= 2)
        host->EditCommand(edit == 0 ? Edit::Copy : edit == 1 ? Edit::Cut : Edit::Paste);
    Finish();
}

EMSCRIPTEN_KEEPALIVE void pv_call(const char* name) {
    if (Settled())
        host->Call(name);
    Finish();
}

EMSCRIPTEN_KEEPALIVE const char* pv_get(const char* name) {
    answer = host ? host->Get(name) : std::string();
    return answer.c_str();
}

EMSCRIPTEN_KEEPALIVE int pv_canvas_origin(int vertical) {
    const pv::gfx::Point origin = host ? host->CanvasOrigin() : pv::gfx::Point{};
    return vertical ? origin.y : origin.x;
}

EMSCRIPTEN_KEEPALIVE const char* pv_modal_text() {
    answer = host ? host->ModalText() : std::string();
    return answer.c_str();
}

EMSCRIPTEN_KEEPALIVE int pv_take_change() {
    return host && host->TakeChange() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int pv_run_script(const char* script, const char* folder) {
    int code = 2;
    if (host)
        code = host->RunScript(script, folder, scriptOut, scriptErr);
    Finish();
    return code;
}

EMSCRIPTEN_KEEPALIVE const char* pv_script_out() {
    return scriptOut.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* pv_script_err() {
    return scriptErr.c_str();
}

} // extern "C"
