#!/usr/bin/env bash
# Converts the drawn pictures into the forms the Win32 frontend loads with
# user32 and gdi32 alone: BMP for pictures (32-bit with alpha where the
# picture is see-through), ICO for icons. Run it after `pictures` has drawn
# them again; the output under resources/win32/ is committed.
# Needs ImageMagick.
set -euo pipefail
cd "$(dirname "$0")/../resources"
out=win32
mkdir -p "$out"

# Opaque pictures: uncompressed BMP, which every loader reads (LoadImage
# takes no compressed one). 256 colours, dithered, look the same as the
# drawn ones at a third of the size: the marble has only shades of one blue,
# and the card's and chart's gradients are too fine to band.
for name in background processor_card chart; do
    for suffix in "" "@2x"; do
        for source in "$name$suffix".bmp "$name$suffix".jpg; do
            [[ -f $source ]] && break
        done
        convert "$source" -strip -dither FloydSteinberg -colors 256 -type Palette \
            -compress None BMP3:"$out/$name$suffix.bmp"
    done
done

# The logo is see-through around its letters: 32-bit BMP keeps the alpha.
for suffix in "" "@2x"; do
    convert "logo$suffix.png" -strip -define bmp:format=bmp4 BMP:"$out/logo$suffix.bmp"
done

# Icons, each with its double-size image for screens of 144 dpi and more.
convert bar_chart_16.png bar_chart_32.png bar_chart_32@2x.png "$out/bar_chart.ico"
convert about_16.png about_32.png about_32@2x.png "$out/about.ico"
convert chip_32.png chip_64.png "$out/chip_picture.ico"
