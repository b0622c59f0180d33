#include "Library/Graphics/GraphicsManager.h"

bool GraphicsManager::BeginFrame()
{
    inFrame = true;
    return true;
}

void GraphicsManager::SetScreenSize(int width, int height)
{
    screenWidth = width;
    screenHeight = height;
}
