// pv_scale_schema TASKS [ZOOM]: prints the one-line schema of the scale
// diagram (ScaleDiagram.h), for the element's benchmark in Chromium.
#include "ScaleDiagram.h"

#include "platform/backend/headless/HeadlessBackend.h"

#include <iostream>
#include <string>

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::cerr << "usage: pv_scale_schema TASKS [ZOOM]\n";
        return 2;
    }
    const int tasks = std::stoi(argv[1]);
    const auto zoom = static_cast<int16_t>(argc == 3 ? std::stoi(argv[2]) : 6);
    pv::ui::headless::HeadlessBackend backend;
    std::cout << pv::bench::ScaleSchema(tasks, zoom) << '\n';
    return 0;
}
