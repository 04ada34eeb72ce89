#pragma once

#include "Canvas.hpp"
#include "Regions.hpp"

namespace assetgen {

// One function per image; each returns the whole image with its frames laid out as the game reads them.

Canvas drawBeam();
Canvas drawTurret();
Canvas drawTurretSmall();
Canvas drawReticle();
Canvas drawDefense();
Canvas drawExplosion();

Canvas drawWasp();
Canvas drawSpider();
Canvas drawHornet();
Canvas drawScarab();
Canvas drawCentipede();

Canvas drawBgDark();
Canvas drawBgSnow();
Canvas drawBgGrass();
Canvas drawBgSand();
Canvas drawBgBoss();
Canvas drawBgMenu();

Canvas drawChoiceButton(Region region);
Canvas drawChoiceSelected(Region region);
Canvas drawChoiceDisabled();
Canvas drawButton();

Canvas drawLogo();
Canvas drawButtonMinus();
Canvas drawButtonPlus();
Canvas drawModeRun();
Canvas drawModeBeach();

// The beach bundle's images (lib/beach.pak).
Canvas drawBeachBackground();
Canvas drawCrab();
Canvas drawHermit();
Canvas drawCastleSmall();
Canvas drawCastleLarge();
Canvas drawCoconut();
Canvas drawTreeLarge();
Canvas drawTreeLargeCoconuts();
Canvas drawTreeSmall();
Canvas drawTreeSmallCoconut();

} // namespace assetgen
