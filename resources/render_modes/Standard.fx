// The standard render mode: the three-colour ambient and the directional light on the
// material's colour, ambient occlusion applied, tone-mapped to the display.
vec4 RenderMode(SSurface s)
{
    vec3 vToLight = -SafeNormalize(g_vLightDir.xyz);
    float fDiffuse = max(dot(s.m_vNormal, vToLight), 0.0);
    vec3 vAmbient = AmbientThreeColor(s.m_vNormal) * g_fAmbientIntensity;
    vec3 vLit = s.m_vColor * (vAmbient + g_vLightColor.rgb * fDiffuse) * s.m_fAmbientOcclusion;
    return vec4(LinearToSrgb(Tonemap(vLit)), s.m_fOpacity);
}
