# Every asset source, by group (see README.md). A group is rebuilt when any file in it, or any
# file it includes, changes. List new sources here; animation tables after their drawings.
dotori_asset_group(ui ui/ui.pix)
dotori_asset_group(demo demo/demo_world.vec demo/demo_hero.vec demo/demo_hero.anim)
