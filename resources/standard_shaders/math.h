// Helpers shared by the vertex and fragment programs.

// The model-view-projection matrix (registers 0-3) and the model matrix (8-11) arrive as rows.
vec4 MulModelViewProj(vec4 p)
{
    return vec4(dot(CB[0], p), dot(CB[1], p), dot(CB[2], p), dot(CB[3], p));
}

vec4 MulModel(vec4 p)
{
    return vec4(dot(CB[8], p), dot(CB[9], p), dot(CB[10], p), dot(CB[11], p));
}

// The inverse model-view (registers 4-7) arrives column by column: its upper 3x3 turns a
// camera-space direction into world space.
vec3 MulInvModelViewDir(vec3 d)
{
    return CB[4].xyz * d.x + CB[5].xyz * d.y + CB[6].xyz * d.z;
}

vec3 SafeNormalize(vec3 v)
{
    float fLength = length(v);
    return fLength > 0.0 ? v / fLength : vec3(0.0, 0.0, 1.0);
}

vec3 LinearToSrgb(vec3 c)
{
    vec3 vLow = c * 12.92;
    vec3 vHigh = 1.055 * pow(max(c, vec3(0.0)), vec3(1.0 / 2.4)) - 0.055;
    return mix(vLow, vHigh, step(vec3(0.0031308), c));
}

float Luminance(vec3 c)
{
    return dot(c, vec3(0.2126, 0.7152, 0.0722));
}

vec3 TonemapAces(vec3 c)
{
    return clamp((c * (2.51 * c + 0.03)) / (c * (2.43 * c + 0.59) + 0.14), 0.0, 1.0);
}

vec3 TonemapUncharted(vec3 x)
{
    return ((x * (0.15 * x + 0.05) + 0.004) / (x * (0.15 * x + 0.5) + 0.06)) - 0.0667;
}

// The tone mapper the light chooses, as a define of the program.
vec3 Tonemap(vec3 c)
{
#if defined(TONEMAP_ACES)
    return TonemapAces(c);
#elif defined(TONEMAP_ACES_LUMINANCE)
    float fLum = Luminance(c);
    return fLum > 0.0 ? c * (Luminance(TonemapAces(vec3(fLum))) / fLum) : c;
#elif defined(TONEMAP_UNREAL)
    return c / (c + 0.155) * 1.019;
#elif defined(TONEMAP_UNCHARTED)
    return clamp(TonemapUncharted(2.0 * c) / TonemapUncharted(vec3(11.2)), 0.0, 1.0);
#elif defined(TONEMAP_REINHARD)
    return c / (1.0 + c);
#elif defined(TONEMAP_REINHARD_LUMINANCE)
    float fLum = Luminance(c);
    return c / (1.0 + fLum);
#else
    return clamp(c, 0.0, 1.0);
#endif
}

// The three-colour ambient light seen along a world direction (z up).
vec3 AmbientThreeColor(vec3 n)
{
    float fUp = n.z;
    vec3 vSkyward = mix(g_vAmbientHorizon.rgb, g_vAmbientSky.rgb, clamp(fUp, 0.0, 1.0));
    return fUp >= 0.0 ? vSkyward : mix(g_vAmbientHorizon.rgb, g_vAmbientGround.rgb, clamp(-fUp, 0.0, 1.0));
}
