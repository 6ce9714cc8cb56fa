// The statistics window: the reference scores as a fixed bar-chart picture.
#pragma once

#include <array>

#include "forms/form_data.h"

namespace kavro::forms::form2 {

inline constexpr std::array Controls{
    Control{.name = "Label1",
            .kind = Kind::Label,
            .place = {0, 0, 6255, 255},
            .caption = "GRAPHICAL OUTPUT OF KAVRO SCORES",
            .font = {"MS Sans Serif", 9.75, true},
            .background = LightBlue,
            .align = Align::Centre},
    // The box is the picture (414 by 233 pixels) plus its border. The
    // window's only Tab stop: a screen reader is told the bars, as text,
    // when the chart takes the focus.
    Control{.name = "Image1",
            .kind = Kind::Image,
            .place = {0, 240, 6270, 3555},
            .border = true,
            .picture = Picture::Chart,
            .tabIndex = 0,
            .accessibleName = "Bar chart of reference scores"},
};

inline constexpr ControlRef Image1 = ControlNamed(Controls, "Image1");

inline constexpr Window Form{
    .name = "Form2",
    .caption = "KAVRO STATISTICS",
    .clientWidth = 6300,
    .clientHeight = 3765,
    .border = Border::FixedSingle,
    .background = LightBlue,
    .icon = Picture::BarChart,
    .centred = false,  // placed beside the main window
    .controls = Controls,
};

}  // namespace kavro::forms::form2
