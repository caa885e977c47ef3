#pragma once

// Shape records of the diagram text for the view's tests. Nodes sit on one
// row (model top 10, zoom 6: client y 60 to 150); connectors get their
// route made afresh when they are attached.

#include <cstdint>
#include <string>

namespace pv::test {

inline std::string Task(int32_t id, const std::string& type, int32_t left = 10) {
    const std::string n = std::to_string(id);
    return "BEGIN GenericState " + n + "\n" + n + " 10\n" + std::to_string(left) + " 10 " +
           std::to_string(left + 13) + " 25\nTask " + n + "\n" + type + "\n";
}

inline std::string Start(int32_t id, int32_t left) {
    const std::string n = std::to_string(id);
    return "BEGIN InitialState " + n + "\n" + n + " 10\n" + std::to_string(left) + " 10 " +
           std::to_string(left + 4) + " 14\nInitialState\n";
}

inline std::string End(int32_t id, int32_t left) {
    const std::string n = std::to_string(id);
    return "BEGIN FinalState " + n + "\n" + n + " 10\n" + std::to_string(left) + " 10 " +
           std::to_string(left + 4) + " 14\nFinalState\n";
}

// Keys as written, "side index" of the source then of the target; the
// default joins a task's right point to a task's left point. A node id of
// 0 leaves that end loose.
inline std::string Connector(int32_t id, int32_t from, int32_t to, const std::string& type,
                             const std::string& keys = "2 2 4 2") {
    const std::string n = std::to_string(id);
    return "BEGIN Transition " + n + "\n" + n + " 40\n0 0 0 0\n" + std::to_string(from) + " " +
           std::to_string(to) + "\n" + keys + "\n3 60 30 60 31 \n" + type + "\n";
}

} // namespace pv::test
