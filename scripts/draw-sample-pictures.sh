#!/usr/bin/env bash
# Draws the sample project's pictures (samples/Media) with ImageMagick: simple portraits of the
# characters and pictures of a place and an object. Run again only to change them.
set -euo pipefail
cd "$(dirname "$0")/../samples/Media"

portrait() { # file, background, hair, coat, caption
  convert -size 240x300 "gradient:$2-#f4efe6" \
    -fill "$4" -draw "ellipse 120,300 95,90 180,360" \
    -fill '#e9c9a8' -draw "circle 120,130 120,75" \
    -fill "$3" -draw "ellipse 120,92 60,34 180,360" \
    -fill '#3a3a3a' -draw "circle 100,130 100,136" -draw "circle 140,130 140,136" \
    -fill none -stroke '#9a5b4b' -strokewidth 3 -draw "arc 102,148 138,166 20,160" \
    -stroke none -fill '#ffffff' -font DejaVu-Sans -pointsize 18 -gravity south -annotate +0+12 "$5" \
    -strip "$1"
}

portrait maren.png '#6d8fb3' '#7a4a2a' '#2f4b6e' 'Maren Holt'
portrait tobias.png '#7e9d7a' '#3b2a1a' '#5b4636' 'Tobias Holt'
portrait penhale.png '#b39a6d' '#c9c9c9' '#6e2f4b' 'Agnes Penhale'
portrait rowe.png '#5f6f7f' '#262626' '#1f2f3f' 'Daniel Rowe'

convert -size 320x240 'gradient:#1c2a48-#4a6a96' \
  -fill '#2b3b2b' -draw "polygon 0,240 0,200 120,185 320,205 320,240" \
  -fill '#f1f1f1' -draw "polygon 140,200 180,200 172,70 148,70" \
  -fill '#c0392b' -draw "rectangle 150,110 170,125" -draw "rectangle 151,150 171,165" \
  -fill '#333333' -draw "rectangle 144,55 176,70" \
  -fill '#ffe27a' -draw "rectangle 150,58 170,68" \
  -fill 'rgba(255,226,122,0.35)' -draw "polygon 170,60 320,30 320,95" -draw "polygon 150,60 0,30 0,95" \
  -strip lighthouse.png

convert -size 240x240 'gradient:#f4efe6-#d8cbb2' \
  -fill '#b8860b' -draw "rectangle 95,170 145,185" -draw "ellipse 120,170 45,10 0,360" \
  -fill '#daa520' -draw "polygon 100,170 140,170 132,110 108,110" \
  -fill 'rgba(255,255,200,0.8)' -draw "ellipse 120,95 22,28 0,360" \
  -fill '#8b6508' -draw "rectangle 108,62 132,70" -draw "arc 100,30 140,70 180,360" \
  -strip brass-lamp.png
