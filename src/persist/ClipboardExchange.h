#pragma once

// Copy, cut and paste of shapes through the model's clipboard channel. The
// block holds the shapes' records in the diagram text format, in selection
// order, and a terminating zero byte.

#include "platform/gfx/Geometry.h"

namespace pv {

class ModelMgr;

// Puts the selected shapes on the clipboard. Nothing when nothing is
// selected; when the clipboard does not take the block, the channel has
// told the user.
void Copy(ModelMgr& model);
// Copies, then deletes the selection without asking; the shapes stay when
// the copy failed.
void Cut(ModelMgr& model);
// Reads the clipboard's block into the model's paste list and finishes the
// paste. Nothing when the clipboard holds no block. A block pasted again,
// without a scroll or another block pasted between, goes 2 units right and
// 2 down of the copy before it (PasteCascade).
void Paste(ModelMgr& model);
// Gives the paste list's shapes fresh ids, adds and attaches them, makes
// them the selection and moves them to one zoom step inside the visible
// area's top-left corner, and `shift` (model units) further. An empty list
// shows the paste message instead.
void FinishPaste(ModelMgr& model, gfx::Point shift = {});

} // namespace pv
