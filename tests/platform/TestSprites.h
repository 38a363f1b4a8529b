#pragma once

namespace gelhold {

// 40 × 20: left half red, right half blue; which half shows tells a crop or a stretch apart.
inline constexpr const char* kRedBlueSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20">
<rect x="0" y="0" width="20" height="20" fill="#ff0000"/>
<rect x="20" y="0" width="20" height="20" fill="#0000ff"/>
</svg>)";

}  // namespace gelhold
