/*
 * Turns a placed picture into one quad for the text display's batch. Render converts the texel
 * rectangle to texture coordinates and passes it with the screen rectangle to AddQuad, which
 * DrawRectangle shares. The texture lives in slot 0 of the picture's own material.
 */
#include "Library/Menu/MenuPicture.h"

#include "Library/Graphics/IQuadBatch.h"
#include "Library/Graphics/Material.h"
#include "Library/Graphics/QuadGeometry.h"
#include "Library/Graphics/Texture.h"
#include "Library/Text/TextDisplay.h"

namespace {

// Corners run upper left, upper right, lower right, lower left in all four arrays; a rectangle at
// 10, 20 sized 100 by 50 gives (10,20), (110,20), (110,70), (10,70). Without a batch nothing is
// drawn.
void AddQuad(const Rect& where, const Rect& uv, const Color& color, Material* material)
{
    IQuadBatch* batch = TextDisplay::Instance()->GetQuadBatch();
    if (batch == nullptr)
        return;
    QuadGeometry quad = QuadGeometry::Quad();
    const float xs[4] = { where.x, where.x + where.width, where.x + where.width, where.x };
    const float ys[4] = { where.y, where.y, where.y + where.height, where.y + where.height };
    const float us[4] = { uv.x, uv.x + uv.width, uv.x + uv.width, uv.x };
    const float vs[4] = { uv.y, uv.y, uv.y + uv.height, uv.y + uv.height };
    for (int i = 0; i < 4; ++i) {
        QuadVertex& vertex = quad.Vertex(i);
        vertex.x = xs[i];
        vertex.y = ys[i];
        vertex.u = us[i];
        vertex.v = vs[i];
        quad.SetVertexColor(i, color);
    }
    batch->AddQuad(quad, material);
}

} // namespace

MenuPicture::MenuPicture(Texture* texture)
    : material(std::make_unique<Material>())
{
    material->AddTexture(texture);
}

// Defined here because the header only forward-declares Material, and unique_ptr needs the full
// type to delete it.
MenuPicture::~MenuPicture() = default;

void MenuPicture::SetTexture(Texture* texture)
{
    material->SetTexture(0, texture);
}

void MenuPicture::Render() const
{
    const Texture* texture = material->GetTexture(0);
    Rect uv(0.0f, 0.0f, 1.0f, 1.0f);
    // The texture size checks also keep the divisions below from dividing by zero. With a texture
    // 256 wide, x 64 and width 128 become 0.25 and 0.5.
    if (texture != nullptr && texture->GetWidth() > 0 && texture->GetHeight() > 0 && textureRect.width != 0.0f
        && textureRect.height != 0.0f) {
        const float w = static_cast<float>(texture->GetWidth());
        const float h = static_cast<float>(texture->GetHeight());
        uv = Rect(textureRect.x / w, textureRect.y / h, textureRect.width / w, textureRect.height / h);
    }
    AddQuad(GetScreenRect(), uv, color, material.get());
}

void MenuPicture::DrawRectangle(const Rect& rect, const Color& color)
{
    // Static because the batch receives its address, which must stay valid after this call
    // returns.
    static Material untextured;
    AddQuad(rect, Rect(0.0f, 0.0f, 1.0f, 1.0f), color, &untextured);
}
