// The fragment program of every render-mode program; the render-mode file is spliced in at the
// marker and supplies RenderMode().
#include "variables.h"
#include "math.h"

uniform sampler2D g_samColorOpacity;

varying vec3 v_vWorldPos;
varying vec3 v_vNormal;
varying vec2 v_vTexCoord;
varying vec4 v_vPickIndex;
varying vec4 v_vColor;
varying float v_fAmbientOcclusion;

// What a render mode shades: the surface at this fragment, in world space.
struct SSurface
{
    vec3 m_vPosition;
    vec3 m_vNormal;
    vec3 m_vToCamera;
    vec3 m_vColor;
    float m_fOpacity;
    float m_fAmbientOcclusion;
};

SSurface ReadSurface()
{
    SSurface s;
    vec4 vTexel = texture2D(g_samColorOpacity, v_vTexCoord);
    s.m_vPosition = v_vWorldPos;
    s.m_vToCamera = SafeNormalize(g_vCameraPos.xyz - v_vWorldPos);
    s.m_vNormal = SafeNormalize(v_vNormal);
    // Back faces of two-sided materials are lit from their own side.
    if (!gl_FrontFacing && g_fFlipBacksideNormals > 0.5)
        s.m_vNormal = -s.m_vNormal;
    s.m_vColor = vTexel.rgb * g_vMapColor;
    s.m_fOpacity = vTexel.a * g_fMapOpacity;
    s.m_fAmbientOcclusion = v_fAmbientOcclusion > 0.0 ? v_fAmbientOcclusion : 1.0;
    return s;
}

[[RENDER_MODE]]

void main()
{
#if defined(SHADER_DEPTH)
    // Pick and shadow draws: the buffer's pick colour, or with a negative alpha the per-vertex
    // node index (red holds its lowest byte).
    gl_FragColor = g_vPickColor.w < 0.0 ? vec4(v_vPickIndex.rgb, 1.0) : g_vPickColor;
#elif defined(SHADER_SOLID)
    gl_FragColor = g_vSolidColor;
#elif defined(SHADER_GROUND)
    gl_FragColor = vec4(LinearToSrgb(Tonemap(g_vAmbientGround.rgb * g_fAmbientIntensity)), 1.0);
#elif defined(SHADER_TEXTURE_PREVIEW)
    gl_FragColor = texture2D(g_samColorOpacity, v_vTexCoord);
#elif defined(SHADER_ENVIRONMENT)
    gl_FragColor = vec4(LinearToSrgb(Tonemap(AmbientThreeColor(SafeNormalize(v_vWorldPos)))), 1.0);
#else
    gl_FragColor = RenderMode(ReadSurface());
#endif
}
