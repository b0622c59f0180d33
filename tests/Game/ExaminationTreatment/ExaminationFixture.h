// The treatment room's pictures and files in a temporary "<CP>", over the
// null graphics device with the sprite batch started, so the room's
// screen objects load their textures and lay out their sprites as in the
// game. The view and projection are identity: a world point (x, y, z) projects to
// ((x + 1) * 400, (1 - y) * 300) and lies |(x, y, z)| from the camera.
#pragma once

#include "Library/Core/Files/FilePreloader.h"
#include "Library/Core/Files/FileSystem.h"
#include "Library/Graphics/Device/GraphicsManager.h"
#include "Library/Graphics/Sprites/SpriteManager.h"
#include "Support/NullGraphics.h"
#include "Support/TempFolder.h"
#include "tests/Library/Graphics/ImageFiles.h"

#include <gtest/gtest.h>

#include <string>

class ExaminationFixture : public testing::Test
{
protected:
    static constexpr const char* Folder = "common/Levels/ExaminationTreatment/";

    void SetUp() override
    {
        FilePreloader::Instance()->Clear();
        FileSystem::Instance()->Shutdown();
        FileSystem::Instance()->SetAlias("<CP>", "common");
        StartNullGraphics();
        GraphicsManager* graphics = GraphicsManager::Instance();
        graphics->SetMatrix(Matrix4::Identity, MatrixStack::View);
        graphics->SetMatrix(Matrix4::Identity, MatrixStack::Projection);
        SpriteManager::Instance()->Init();
    }
    void TearDown() override
    {
        SpriteManager::Instance()->Exit();
        testing::internal::CaptureStdout(); // the textures still alive
        GraphicsManager::Instance()->Exit();
        testing::internal::GetCapturedStdout();
        FileSystem::Instance()->Shutdown();
    }

    // A plain picture of that size in the room's texture folder.
    void Picture(const std::string& name, int width, int height) const
    {
        ImageFiles::TgaHeader header;
        header.width = uint16_t(width);
        header.height = uint16_t(height);
        folder.Write(std::string(Folder) + "Textures/" + name,
            ImageFiles::Tga(header) + std::string(size_t(width) * size_t(height) * 4, '\x7F'));
    }
    // A file of the room's folder.
    void RoomFile(const std::string& name, const std::string& text) const
    {
        folder.Write(std::string(Folder) + name, text);
    }

    TempFolder folder;
    // Data files are found below the working folder only.
    WorkingFolder here { folder.Path() };
};
