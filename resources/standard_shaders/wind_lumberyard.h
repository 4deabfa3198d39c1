// The Lumberyard wind: detail bending (edges flutter along the normal, branches bob vertically,
// weighted by the vertex colour) and main bending, which turns the point about the base without
// changing its distance, in a space scaled by 0.3. The block read here is the wind state's
// Lumberyard block (12 floats from the first wind float).

void WindLumberyard(inout vec3 vecPosition, vec3 vecNormal, vec3 vecColor)
{
    vec4 vecBlock0 = WIND_VEC(0);
    vec4 vecBlock1 = WIND_VEC(1);
    vec4 vecBlock2 = WIND_VEC(2);
    // A modelled plant stands at the origin.
    vec3 I = vec3(0.0);
    vec3 P = vecPosition;
    float fTime = vecBlock1.x;

    // The wind in the ground plane, with a slow wobble of the detail frequency.
    vec2 vecWind = 0.25 * vecBlock0.w * vecBlock0.xy;
    vecWind *= 2.0 / (length(vecWind) + 2.0);
    float m = length(vecWind);
    float f = vecBlock2.y > 0.0 ? 0.3 / vecBlock2.y : vecBlock2.y;
    float fPhi = 0.4 / (f + 1.0) + 0.2;
    float s1 = sin(6.2831855 * (0.125 * I.x + fPhi * fTime));
    float s2 = sin(6.2831855 * (1.125 * fPhi * fTime + 0.125 * I.y));
    vec2 e = vec2((0.008 * vecWind.x + 0.002 * vecWind.y) * s1, (0.008 * vecWind.y - 0.002 * vecWind.x) * s2);
    float A = 0.6 * length(vecWind + e);

    // Detail bending.
    float p = 2.0 * (I.x + I.y + I.z) + vecColor.y;
    float R = 0.3 * p * (P.x + P.y + P.z) + fTime;
    vec4 vecPhase = vec4(1.975 * R, 0.793 * R, 0.375 * (fTime + p), 0.193 * (fTime + p));
    vec4 T = WindUtil_TriangleWave((2.0 * fract(vecPhase) - 1.0) * vecBlock2.x * A);
    float fEdge = vecColor.x * vecBlock1.w * (T.x + T.y);
    vec3 Q = vec3(0.3 * P.x + vecNormal.x * fEdge, 0.3 * P.y + vecNormal.y * fEdge,
                  0.3 * P.z + vecBlock1.z * (1.0 - vecColor.z) * (T.z + T.w));
    float fLength = length(Q);
    if (fLength == 0.0)
    {
        vecPosition = vec3(0.0);
        return;
    }

    // Main bending.
    float k = 0.1 * vecBlock1.y;
    float fBeta = (2.0 * m * k * Q.z) * (2.0 * m * k * Q.z);
    Q.x += (vecWind.x + 50.0 * e.x) * k * fBeta;
    Q.y += (vecWind.y + 50.0 * e.y) * k * fBeta;
    vecPosition = normalize(Q) * fLength / 0.3;
}
