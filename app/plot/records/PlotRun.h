#pragma once

// What a plot file holds, as the run that wrote it was set up: the run type, the X and Y variables
// and the X unit chosen then. The plot window draws a file by its record, whatever the main window
// has been switched to since.

#include <cstdint>
#include <string>

namespace plot {

struct PlotRun {
    std::string OutFile;         // the plot file, as the model named it
    std::uint8_t FlightType = 0; // run type: 0 none, 1..7
    std::uint8_t XAxisVar = 0;   // 1 Y, 2 elevation angle, 3 -X, 4 X, 5 azimuth; 0 not known
    std::uint8_t YAxisVar = 0;   // 1..11
    std::uint8_t PlotXUnit = 0;  // 0 feet, 1 nautical miles, 2 degrees

    bool operator==(const PlotRun&) const = default;
};

} // namespace plot
