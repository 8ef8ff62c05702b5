"""The driftwood desk Orrin builds, with a stump to sit on, an inkpot and his notebook."""

import camp_props

camp_props.writing_desk()
