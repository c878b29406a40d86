# Every asset source, by group (see README.md). A group is rebuilt when any file in it, or any
# file it includes, changes. List new sources here; animation tables after their drawings.
dotori_asset_group(ui ui/ui.pix)
dotori_asset_group(demo demo/demo_world.vec demo/demo_hero.vec demo/demo_hero.anim)
dotori_asset_group(sounds sound/effects.sfx)
dotori_asset_group(bgm01 music/bgm01.tune)
dotori_asset_group(bgm02 music/bgm02.tune)
dotori_asset_group(bgm03 music/bgm03.tune)
dotori_asset_group(bgm04 music/bgm04.tune)
dotori_asset_group(bgm_boss music/bgm_boss.tune)
