#!/usr/bin/env bash
# Converts the drawn pictures into the forms the Win32 frontend stores:
# PNG and JPEG for pictures, which the Windows Imaging Component decodes
# without dithering, ICO for icons. The pictures already drawn as PNG or
# JPEG are stored as they are; only the small background, drawn losslessly
# as BMP, is made a JPEG here. Run it after `pictures` has drawn them again;
# the output under resources/win32/ is committed. Needs ImageMagick.
set -euo pipefail
cd "$(dirname "$0")/../resources"
out=win32
mkdir -p "$out"

convert background.bmp -strip -quality 92 "$out/background.jpg"

# Icons, each with its double-size image for screens of 144 dpi and more.
convert bar_chart_16.png bar_chart_32.png bar_chart_32@2x.png "$out/bar_chart.ico"
convert about_16.png about_32.png about_32@2x.png "$out/about.ico"
convert chip_32.png chip_64.png "$out/chip_picture.ico"
