#pragma once

// The diagram text as a whole document: the signature line (4004 1 1), the
// zoom line, then the model's DATA block. Inside the system the text has
// one line per line feed; the one-line form that the control's `schema`
// property holds writes every line feed as "-br-".

// The one-line form (ToOneLine, FromOneLine) is model/OneLineForm.h.
#include "model/OneLineForm.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace pv {

class DiagramStream;
class ModelMgr;

// Writes the signature line, the zoom line and the model's DATA block
// (the model data's records). Changes nothing in the model.
void WriteDocument(DiagramStream& stream, const ModelMgr& model, int16_t zoom);

// Reads a document into the model: checks the signature and the version,
// stores the zoom line in `zoom` (0 or below becomes 6), empties the model,
// finds the DATA block and reads its records into the model, then attaches
// what was read. Throws ReadError with the reader's message:
//   "Not a valid Strelm Campaign Pathvane Definition"  no signature 4004
//   "Version not compatible.\n..."  a version above 1.1
//   "-MISSING-"  no DATA block (also when a header number cannot be read)
//   "Invalid File"  a damaged DATA block or record
//   "Unknown Error reading"  any other failure (memory that runs out, say)
// After a failure the model is empty, and `zoom` keeps what was read of it.
void ReadDocument(DiagramStream& stream, ModelMgr& model, int16_t& zoom);

} // namespace pv
