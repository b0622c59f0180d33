#include "Library/Platform/Render/Gl/GlFunctions.h"

#include <SDL2/SDL.h>

namespace Gfx {

template <typename Function> static bool Find(Function& function, const char* name)
{
    function = reinterpret_cast<Function>(SDL_GL_GetProcAddress(name));
    return function != nullptr;
}

bool GlFunctions::Load()
{
    return Find(ActiveTexture, "glActiveTexture") && Find(ClientActiveTexture, "glClientActiveTexture")
        && Find(MultiTexCoord4f, "glMultiTexCoord4f") && Find(BlendColor, "glBlendColor")
        && Find(CompressedTexImage2D, "glCompressedTexImage2D")
        && Find(DrawElementsBaseVertex, "glDrawElementsBaseVertex") && Find(GenFramebuffers, "glGenFramebuffers")
        && Find(DeleteFramebuffers, "glDeleteFramebuffers") && Find(BindFramebuffer, "glBindFramebuffer")
        && Find(FramebufferTexture2D, "glFramebufferTexture2D")
        && Find(FramebufferRenderbuffer, "glFramebufferRenderbuffer") && Find(BlitFramebuffer, "glBlitFramebuffer")
        && Find(GenRenderbuffers, "glGenRenderbuffers") && Find(DeleteRenderbuffers, "glDeleteRenderbuffers")
        && Find(BindRenderbuffer, "glBindRenderbuffer") && Find(RenderbufferStorage, "glRenderbufferStorage")
        && Find(SecondaryColorPointer, "glSecondaryColorPointer");
}

} // namespace Gfx
