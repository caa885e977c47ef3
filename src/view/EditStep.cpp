#include "view/EditStep.h"

#include "model/DiagramStream.h"
#include "model/Shape.h"

namespace pv {

std::size_t EditStep::Bytes() const {
    return sizeof(EditStep) + name.capacity() + text.capacity() +
           shapes.capacity() * sizeof(ChangedShape) + changes.capacity() * sizeof(ListChange) +
           (selectionBefore.capacity() + selectionAfter.capacity()) * sizeof(int32_t);
}

RecordWriter::RecordWriter() = default;

RecordSpan RecordWriter::Write(const Shape& shape, std::string& text) {
    const std::size_t start = text.size();
    appender.text = &text;
    DiagramStream stream(out);
    shape.Write(stream);
    appender.text = nullptr;
    return {static_cast<uint32_t>(start), static_cast<uint32_t>(text.size() - start)};
}

RecordWriter::Appender::int_type RecordWriter::Appender::overflow(int_type c) {
    if (traits_type::eq_int_type(c, traits_type::eof()))
        return traits_type::not_eof(c);
    text->push_back(traits_type::to_char_type(c));
    return c;
}

std::streamsize RecordWriter::Appender::xsputn(const char* s, std::streamsize n) {
    text->append(s, static_cast<std::size_t>(n));
    return n;
}

RecordReader::RecordReader() = default;

std::istream& RecordReader::Open(std::string_view record) {
    span.Show(record);
    in.clear();
    return in;
}

void RecordReader::Span::Show(std::string_view text) {
    // The get area is only read from.
    char* begin = const_cast<char*>(text.data());
    setg(begin, begin, begin + text.size());
}

} // namespace pv
